// Replacements on Linux and other POSIX systems: symbolic links and rights.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "routeline/replacement_file.h"
#include "routeline/scratch_dir.h"

namespace trakmer {
namespace {

constexpr FilePlaces kPlaces{0x0001, 0x0200};

class PosixReplacementFile : public testing::Test {
 protected:
  std::string path(const std::string& name) const { return dir_.file(name); }
  void put(const std::string& name, const std::string& bytes) const { dir_.put(name, bytes); }
  std::string get(const std::string& name) const { return dir_.get(name); }

  ScratchDir dir_;
};

TEST_F(PosixReplacementFile, SymbolicLinkReplacesItsTarget) {
  put("real.dat", "old\r\n");
  // The link's text is relative, so it is resolved from the scratch directory that holds the link,
  // not from the test's working directory.
  ASSERT_EQ(symlink("real.dat", path("link.dat").c_str()), 0);
  {
    ReplacementFile file(path("link.dat"), kPlaces);
    file.writer().write("new\r\n");
    file.commit();
  }
  struct stat info;
  // lstat() looks at the link itself; stat() would follow it, and S_ISLNK could never be true.
  ASSERT_EQ(lstat(path("link.dat").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(get("real.dat"), "new\r\n");
}

TEST_F(PosixReplacementFile, KeepsTheRightsOfTheOldFile) {
  put("trasa.dat", "old\r\n");
  // 0640 is not what a umask of 022 gives a new file (0644), so rights not carried over would
  // show.
  chmod(path("trasa.dat").c_str(), 0640);
  {
    ReplacementFile file(path("trasa.dat"), kPlaces);
    file.commit();
  }
  struct stat info;
  ASSERT_EQ(stat(path("trasa.dat").c_str(), &info), 0);
  // The mask drops the file type bits from st_mode and leaves the nine permission bits.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

}  // namespace
}  // namespace trakmer

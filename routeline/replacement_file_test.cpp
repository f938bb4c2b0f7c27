/*
 * Checks file replacement in a scratch directory by what is left on disk and by the codes of the
 * stops thrown. Where a test has an inner block, the block's end runs the destructor before the
 * final checks, so these see the finished state.
 */
#include "routeline/replacement_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "routeline/scratch_dir.h"

namespace trakmer {
namespace {

constexpr FilePlaces kPlaces{0x0001, 0x0200};

class ReplacementFileTest : public testing::Test {
 protected:
  std::string path(const std::string& name) const { return dir_.file(name); }
  void put(const std::string& name, const std::string& bytes) const { dir_.put(name, bytes); }
  std::string get(const std::string& name) const { return dir_.get(name); }
  int entries() const {
    // Counts hidden names too, so a leftover temporary file, whose name starts with a dot, shows
    // up.
    return static_cast<int>(std::distance(std::filesystem::directory_iterator(dir_.path()), {}));
  }

  ScratchDir dir_;
};

TEST_F(ReplacementFileTest, OldFileStaysUntilTheNewOneIsComplete) {
  put("trasa.dat", "old\r\n");
  {
    ReplacementFile file(path("trasa.dat"), kPlaces);
    file.writer().write("new\r\n");
    // Flushed so that the next check means something: bytes still in a buffer could not show up in
    // the old file anyway.
    file.writer().flush();
    EXPECT_EQ(get("trasa.dat"), "old\r\n");
    file.commit();
  }
  EXPECT_EQ(get("trasa.dat"), "new\r\n");
  EXPECT_EQ(entries(), 1);
}

TEST_F(ReplacementFileTest, UncommittedFileLeavesNothingBehind) {
  put("trasa.dat", "old\r\n");
  {
    ReplacementFile file(path("trasa.dat"), kPlaces);
    file.writer().write("partial");
    // The block ends without commit(), so the destructor has a temporary file to remove.
    file.writer().flush();
  }
  EXPECT_EQ(get("trasa.dat"), "old\r\n");
  EXPECT_EQ(entries(), 1);
}

TEST_F(ReplacementFileTest, SymbolicLinkReplacesItsTarget) {
  put("real.dat", "old\r\n");
  // The link's text is relative, so it is found only when resolved against the link's directory
  // instead of the working directory.
  ASSERT_EQ(symlink("real.dat", path("link.dat").c_str()), 0);
  {
    ReplacementFile file(path("link.dat"), kPlaces);
    file.writer().write("new\r\n");
    file.commit();
  }
  struct stat info;
  // lstat looks at the link itself; stat would follow it and report a regular file.
  ASSERT_EQ(lstat(path("link.dat").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(get("real.dat"), "new\r\n");
}

TEST_F(ReplacementFileTest, KeepsTheRightsOfTheOldFile) {
  put("trasa.dat", "old\r\n");
  chmod(path("trasa.dat").c_str(), 0640);
  {
    ReplacementFile file(path("trasa.dat"), kPlaces);
    // Nothing is written, yet the file is replaced. mkstemp creates with 0600, so 0640 can only
    // come from the old file.
    file.commit();
  }
  struct stat info;
  ASSERT_EQ(stat(path("trasa.dat").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(ReplacementFileTest, FailuresToCreateGiveTheirCodes) {
  std::filesystem::create_directory(path("folder"));
  const struct {
    std::string name;
    int code;
  } cases[] = {
      {path("nodir/trasa.dat"), kPathNotFound},
      {path("folder"), kAccessDenied},
  };
  // The first name fails in mkstemp, as its directory does not exist; the second exists but is no
  // regular file, so the direct open fails.
  for (const auto& c : cases) {
    // Stays -1 when nothing is thrown, which then fails the comparison.
    int code = -1;
    try {
      ReplacementFile file(c.name, kPlaces);
    } catch (const RunTimeStop& stop) {
      code = stop.code;
      EXPECT_EQ(stop.place.operation, 0x0201);
    }
    EXPECT_EQ(code, c.code) << c.name;
  }
}

TEST_F(ReplacementFileTest, DeviceIsWrittenDirectly) {
  // Writes to /dev/full fail as if the disk were full. The error may surface in write() or only
  // when commit() closes the file, so both stand inside the try.
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
  int code = -1;
  try {
    ReplacementFile file("/dev/full", kPlaces);
    file.writer().write("line\r\n");
    file.commit();
  } catch (const RunTimeStop& stop) {
    code = stop.code;
  }
  EXPECT_EQ(code, kDiskWriteError);
}

}  // namespace
}  // namespace trakmer

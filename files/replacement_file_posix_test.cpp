// Replacements on Linux and other POSIX systems: symbolic links and rights,
// and the looks before a run's questions as a user without rights.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "files/replacement_file.h"
#include "testing/scratch_dir.h"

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
  ASSERT_EQ(symlink("real.dat", path("link.dat").c_str()), 0);
  {
    ReplacementFile file(path("link.dat"), kPlaces);
    file.writer().write("new\r\n");
    file.commit();
  }
  struct stat info;
  ASSERT_EQ(lstat(path("link.dat").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(get("real.dat"), "new\r\n");
}

TEST_F(PosixReplacementFile, KeepsTheRightsOfTheOldFile) {
  put("trasa.dat", "old\r\n");
  chmod(path("trasa.dat").c_str(), 0640);
  {
    ReplacementFile file(path("trasa.dat"), kPlaces);
    file.commit();
  }
  struct stat info;
  ASSERT_EQ(stat(path("trasa.dat").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

constexpr uid_t kNobody = 65534;

// What `look` returns when run by an ordinary user: under root, which may
// write anything, in a child process that drops to the user "nobody".
template <typename Look>
std::string asOrdinaryUser(Look look) {
  if (geteuid() != 0) return look();
  int channel[2];
  if (pipe(channel) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(1);
    const std::string said = look();
    const ssize_t ignored = write(channel[1], said.data(), said.size());
    (void)ignored;
    _exit(0);
  }
  close(channel[1]);
  std::string said;
  char bytes[512];
  for (ssize_t got; (got = read(channel[0], bytes, sizeof bytes)) > 0;) said.append(bytes, got);
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return said;
}

// What a look before a run's questions throws, its stop line and message, or "".
template <typename Try>
std::string stopOf(Try attempt) {
  try {
    attempt();
  } catch (const RunTimeStop& stop) {
    return stopMessage(stop) + stop.what();
  }
  return "";
}

// The looks of a run alone in its window, in a folder that takes no new file
// and a sound list that may not be written: the stops that the run would
// meet after its questions, each saying what to do; nothing is left behind.
TEST_F(PosixReplacementFile, TheLooksBeforeTheQuestionsThrowTheStopsThatTheRunWouldMeet) {
  put("dzwieki.dat", "old\r\n");
  chmod(path("dzwieki.dat").c_str(), 0444);
  if (geteuid() == 0) {
    ASSERT_EQ(chown(dir_.path().c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(chown(path("dzwieki.dat").c_str(), kNobody, kNobody), 0);
  }
  chmod(dir_.path().c_str(), 0555);
  const std::string said = asOrdinaryUser([&] {
    return stopOf([&] { tryNewFileBeside(path("trasa.dat"), kPlaces); }) + "|" +
           stopOf([&] { tryWritingOver(path("dzwieki.dat"), kPlaces); }) + "|" +
           stopOf([&] { tryWritingOver(path("nowa.dat"), kPlaces); });
  });
  chmod(dir_.path().c_str(), 0755);
  EXPECT_EQ(said, "Runtime error 005 at 0001:0201.\r\n" + path("trasa.dat") +
                      ": Permission denied (no file may be made in the folder " + dir_.path() +
                      ": copy the pack into a folder of your own and run trakmer there)|Runtime "
                      "error 005 at 0001:0201.\r\n" +
                      path("dzwieki.dat") +
                      ": Permission denied (the file is read-only: chmod u+w " +
                      path("dzwieki.dat") + ")|");
  EXPECT_EQ(dir_.listing(), "dzwieki.dat");
}

}  // namespace
}  // namespace trakmer

// Runs of the built program by an ordinary user against files and folders
// whose rights refuse a plain write. Under root, which may write anything,
// each run drops to the user "nobody", who then owns the scratch folders.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "testing/run_program.h"
#include "testing/small_pack.h"

namespace trakmer {
namespace {

constexpr uid_t kNobody = 65534;

// Gives `path` and everything in it to the user that the runs drop to.
void handOver(const std::string& path) {
  if (geteuid() != 0) return;
  lchown(path.c_str(), kNobody, kNobody);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
    lchown(entry.path().c_str(), kNobody, kNobody);
}

void writeAll(int fd, const std::string& bytes) {
  const std::size_t size = bytes.size();
  if (write(fd, &size, sizeof size) != sizeof size) _exit(91);
  if (write(fd, bytes.data(), size) != static_cast<ssize_t>(size)) _exit(91);
}

std::string readAll(int fd) {
  std::size_t size = 0;
  if (read(fd, &size, sizeof size) != sizeof size) return {};
  std::string bytes(size, '\0');
  for (std::size_t done = 0; done < size;) {
    const ssize_t got = read(fd, bytes.data() + done, size - done);
    if (got <= 0) return {};
    done += static_cast<std::size_t>(got);
  }
  return bytes;
}

class RightsRun : public testing::Test {
 protected:
  void SetUp() override { putSmallPack(dir_); }

  void TearDown() override {
    // The folders must be writable again to be removed.
    chmod(dir_.path().c_str(), 0755);
  }

  // Runs the program in the pack as an ordinary user, with its temporary files
  // going to `temporary_` (or to `temporaryFolder`), the file `othersFile` of
  // the pack left to another user; nothing when it cannot run as one (reason
  // in whyNot_).
  std::optional<ProgramRun> runAsOrdinaryUser(const std::string& input,
                                              const std::vector<std::string>& arguments = {},
                                              const std::string& othersFile = "",
                                              std::string temporaryFolder = "") {
    if (temporaryFolder.empty()) temporaryFolder = temporary_.path();
    handOver(dir_.path());
    handOver(temporary_.path());
    if (!othersFile.empty() &&
        (geteuid() != 0 || lchown(dir_.file(othersFile).c_str(), 0, 0) != 0)) {
      whyNot_ = "only root can leave a file to another user";
      return std::nullopt;
    }
    int channel[2];
    if (pipe(channel) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
      close(channel[0]);
      if (geteuid() == 0 &&
          (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
        _exit(90);
      // The program's own folder for temporary files, through env: the test's
      // files of the run need one that exists.
      setenv("TMPDIR", temporary_.path().c_str(), 1);
      std::vector<std::string> command{"TMPDIR=" + temporaryFolder, TRAKMER_BINARY};
      command.insert(command.end(), arguments.begin(), arguments.end());
      const ProgramRun result = runProgram("/usr/bin/env", dir_.path(), input, command);
      writeAll(channel[1], std::to_string(result.exitCode));
      writeAll(channel[1], result.out);
      writeAll(channel[1], result.err);
      _exit(0);
    }
    close(channel[1]);
    ProgramRun result;
    const std::string code = readAll(channel[0]);
    result.out = readAll(channel[0]);
    result.err = readAll(channel[0]);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || code.empty()) {
      whyNot_ = "cannot drop to the user nobody";
      return std::nullopt;
    }
    result.exitCode = std::atoi(code.c_str());
    if (result.exitCode == 127) {
      whyNot_ = "the user nobody cannot run the built program (a private folder on its way?)";
      return std::nullopt;
    }
    return result;
  }

  ScratchDir dir_;
  ScratchDir temporary_;
  std::string whyNot_;
};

#define RUN_AS_ORDINARY_USER(result, ...)                                  \
  const std::optional<ProgramRun> result = runAsOrdinaryUser(__VA_ARGS__); \
  if (!result) GTEST_SKIP() << whyNot_

TEST_F(RightsRun, ReadOnlyRouteIsRefusedBeforeTheFirstModule) {
  chmod(dir_.file("trasa.dat").c_str(), 0444);
  const auto before = filesOf(dir_);
  RUN_AS_ORDINARY_USER(result, "0\no\n\n");
  EXPECT_EQ(result->exitCode, 5);
  EXPECT_EQ(result->out, kBanner + kQuestions + "Runtime error 005 at 0001:0201.\r\n");
  EXPECT_EQ(result->err,
            "trakmer: trasa.dat: Permission denied (the file is read-only: chmod u+w "
            "trasa.dat)\r\n");
  EXPECT_EQ(filesOf(dir_), before);
}

TEST_F(RightsRun, ReadOnlySoundListIsRefusedBeforeItIsRead) {
  chmod(dir_.file("dzwieki.dat").c_str(), 0444);
  RUN_AS_ORDINARY_USER(result, "0\no\n\n");
  EXPECT_EQ(result->exitCode, 5);
  EXPECT_EQ(result->out.substr(result->out.rfind("Runtime")),
            "Runtime error 005 at 0005:0201.\r\n");
  EXPECT_EQ(result->err,
            "trakmer: dzwieki.dat: Permission denied (the file is read-only: chmod u+w "
            "dzwieki.dat); route trasa.dat written, dzwieki.dat unchanged\r\n");
  EXPECT_EQ(dir_.get("dzwieki.dat"), kOldSounds);
  EXPECT_NE(dir_.get("trasa.dat"), kOldRoute);
  EXPECT_EQ(dir_.listing(),
            "dzw_osob.dat dzw_posp.dat dzwieki.dat koniec.dat moduly.dat start.dat trasa.dat "
            "zwykly.dat");
}

// A folder that takes no new file, with a route and a sound list that may be
// written: both are made in the system's folder for temporary files and
// copied over the old files, which keep their rights.
TEST_F(RightsRun, FolderThatTakesNoNewFileStillGetsItsFilesReplaced) {
  chmod(dir_.file("trasa.dat").c_str(), 0640);
  chmod(dir_.path().c_str(), 0555);
  struct stat old;
  ASSERT_EQ(stat(dir_.file("trasa.dat").c_str(), &old), 0);
  RUN_AS_ORDINARY_USER(result, "0\no\n\n");
  EXPECT_EQ(result->exitCode, 0) << result->err;
  EXPECT_EQ(result->err, "");
  EXPECT_EQ(dir_.get("trasa.dat").rfind("//start.dat\r\n", 0), 0u);
  EXPECT_EQ(dir_.get("dzwieki.dat"), "0\tjazda.wav\t\r\n11\tosob.wav\t\r\n");
  struct stat now;
  ASSERT_EQ(stat(dir_.file("trasa.dat").c_str(), &now), 0);
  EXPECT_EQ(now.st_mode & 0777, 0640u);
  EXPECT_EQ(now.st_ino, old.st_ino);  // written over, not replaced
  EXPECT_EQ(dir_.listing(),
            "dzw_osob.dat dzw_posp.dat dzwieki.dat koniec.dat moduly.dat start.dat trasa.dat "
            "zwykly.dat");
  EXPECT_EQ(temporary_.listing(), "");
}

// A $TMPDIR that is not there is no fault of the route: the system's own
// folder for temporary files takes its place.
TEST_F(RightsRun, MissingTemporaryFolderGivesWayToTheSystemsOwn) {
  chmod(dir_.path().c_str(), 0555);
  RUN_AS_ORDINARY_USER(result, "0\no\n\n", {}, "", temporary_.file("brak"));
  EXPECT_EQ(result->exitCode, 0) << result->err;
  EXPECT_EQ(result->err, "");
  EXPECT_EQ(dir_.get("trasa.dat").rfind("//start.dat\r\n", 0), 0u);
  EXPECT_EQ(dir_.get("dzwieki.dat"), "0\tjazda.wav\t\r\n11\tosob.wav\t\r\n");
}

// A new route in such a folder cannot be made: the message names the folder
// and what to do, and nothing is written.
TEST_F(RightsRun, FolderThatTakesNoNewFileIsNamedForANewRoute) {
  chmod(dir_.path().c_str(), 0555);
  const auto before = filesOf(dir_);
  RUN_AS_ORDINARY_USER(result, "0\no\nnowa.dat\n");
  EXPECT_EQ(result->exitCode, 5);
  EXPECT_EQ(result->out, kBanner + kQuestions + "Runtime error 005 at 0001:0201.\r\n");
  EXPECT_EQ(result->err,
            "trakmer: nowa.dat: Permission denied (no file may be made in the folder " +
                dir_.path() +
                ": copy the pack into a folder of your own and run trakmer there)\r\n");
  EXPECT_EQ(filesOf(dir_), before);
  EXPECT_EQ(temporary_.listing(), "");
}

// A route of another user, as in a folder of a pack that the system keeps:
// the folder is named with what to do.
TEST_F(RightsRun, FileOfAnotherUserIsNamedWithItsFolder) {
  RUN_AS_ORDINARY_USER(result, "0\no\n\n", {"-s", "2"}, "trasa.dat");
  EXPECT_EQ(result->exitCode, 5);
  EXPECT_EQ(result->err,
            "trakmer: trasa.dat: Permission denied (this file may not be changed in the folder " +
                dir_.path() +
                ": copy the pack into a folder of your own and run trakmer there)\r\n");
  EXPECT_EQ(dir_.get("trasa.dat"), kOldRoute);
}

// A module that the catalogue lacks is refused before the first question,
// so that a quiet run without -o does not look hung.
TEST_F(RightsRun, WithOfAModuleTheCatalogueLacksIsRefusedBeforeTheQuestions) {
  chmod(dir_.path().c_str(), 0555);
  RUN_AS_ORDINARY_USER(result, "", {"-q", "-s", "4", "--with", "nowy.dat"});
  EXPECT_EQ(result->exitCode, 1);
  EXPECT_EQ(result->out, "seed: 4\r\n");
  EXPECT_EQ(result->err,
            "trakmer: there is no module nowy.dat in moduly.dat; no route was made\r\n");
}

TEST_F(RightsRun, SoundSetWithoutReadRightsIsNamed) {
  chmod(dir_.file("dzw_osob.dat").c_str(), 0);
  RUN_AS_ORDINARY_USER(result, "0\no\n\n");
  EXPECT_EQ(result->exitCode, 0);
  EXPECT_EQ(result->err, "trakmer: dzw_osob.dat: Permission denied\r\n");
  EXPECT_EQ(result->out.substr(result->out.size() - 26), "Nie ustawiam dzwiekow!!!\r\n");
  EXPECT_EQ(dir_.get("dzwieki.dat"), kOldSounds);
}

}  // namespace
}  // namespace trakmer

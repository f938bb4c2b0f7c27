// Runs of the built program that must destroy nothing the user did not ask
// to replace: route names that reach the pack, names that cannot be written,
// rights, streams, names that differ in letter case, and the sound list.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/run_program.h"
#include "app/small_pack.h"

namespace trakmer {
namespace {

using Files = std::map<std::string, std::string>;

// The route of the small pack for a length of 0 km.
const std::string kSmallRoute =
    "//start.dat\r\n'z_p\t0\t0\t0\t110\t\r\n'x\t5\t\r\n"
    "//koniec.dat\r\n'z_p\t100000\t0\t0\t110\t\r\n'x\t100005\t\r\n";
const std::string kNewSounds = "0\tjazda.wav\t\r\n11\tosob.wav\t\r\n";

class FileSafetyRun : public testing::Test {
 protected:
  void SetUp() override { putSmallPack(dir_); }

  ProgramRun run(const std::string& input) {
    return runProgram(TRAKMER_BINARY, dir_.path(), input);
  }

  // The route of 0 km of a stopping train, saved under `name`.
  ProgramRun runWithName(const std::string& name) { return run("0\no\n" + name + "\n"); }

  // The run refused with `message`, and every file as it was.
  void expectRefused(const ProgramRun& result, const Files& before, const std::string& message,
                     const std::string& name) {
    EXPECT_EQ(result.exitCode, 1) << name << ": " << result.err;
    EXPECT_EQ(result.err, "trakmer: " + message + "\r\n") << name;
    EXPECT_EQ(filesOf(dir_), before) << name;
  }

  ScratchDir dir_;
};

TEST_F(FileSafetyRun, RouteNameThatReachesAFileOfThePackIsRefused) {
  ASSERT_EQ(symlink("moduly.dat", dir_.file("link.dat").c_str()), 0);
  ASSERT_EQ(mkdir(dir_.file("sub").c_str(), 0755), 0);
  const struct {
    std::string output;
    std::string catalogueStart;  // how the catalogue names the start module
    std::string packFile;        // the clash the message names
  } cases[] = {
      {"moduly.dat", "start.dat", "moduly.dat"},
      {"./start.dat", "start.dat", "start.dat"},
      {"sub/../zwykly.dat", "start.dat", "zwykly.dat"},
      {"link.dat", "start.dat", "moduly.dat"},
      {"dzwieki.dat", "start.dat", "dzwieki.dat"},
      {"dzw_osob.dat", "start.dat", "dzw_osob.dat"},
      {"dzw_posp.dat", "start.dat", "dzw_posp.dat"},
      // The catalogue's name is found ignoring letter case, so it is start.dat too.
      {"start.dat", "Start.DAT", "Start.DAT"},
  };
  for (const auto& c : cases) {
    dir_.put("moduly.dat", smallCatalogue(c.catalogueStart));
    const Files before = filesOf(dir_);
    expectRefused(runWithName(c.output), before,
                  c.output + ": to ten sam plik co " + c.packFile +
                      ", ktory program czyta; trasa nie powstala",
                  c.output);
  }
}

TEST_F(FileSafetyRun, NameLongerThan255CharactersIsRefusedNotCut) {
  ASSERT_EQ(mkdir(dir_.file("sub").c_str(), 0755), 0);
  dir_.put("sub/trasa.dat", kOldRoute);
  // Cut to 255 characters, this name would be sub/././.../trasa.dat.
  std::string directory = "sub";
  for (int i = 0; i < 121; ++i) directory += "/.";
  const std::string name = directory + "/trasa.dat.new";
  ASSERT_EQ((directory + "/trasa.dat").size(), 255u);
  const Files before = filesOf(dir_);
  expectRefused(runWithName(name), before,
                "nazwa pliku trasy ma ponad 255 znakow; trasa nie powstala", name);
  EXPECT_EQ(dir_.get("sub/trasa.dat"), kOldRoute);
}

TEST_F(FileSafetyRun, OwnStreamsTakeTheRouteDirectly) {
  for (const char* name : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"}) {
    if (access(name, F_OK) != 0) continue;  // not every system has each of these names
    const Files before = filesOf(dir_);
    const ProgramRun result = runWithName(name);
    EXPECT_EQ(result.exitCode, 0) << name << ": " << result.err;
    // The route shares the stream with the console text.
    EXPECT_NE(result.out.find(kSmallRoute), std::string::npos) << name << ": " << result.out;
    Files after = before;
    after["dzwieki.dat"] = kNewSounds;
    EXPECT_EQ(filesOf(dir_), after) << name;
    dir_.put("dzwieki.dat", kOldSounds);
  }
}

TEST_F(FileSafetyRun, LoopingSymbolicLinkStopsAsAPlainOpenWould) {
  ASSERT_EQ(symlink("self", dir_.file("self").c_str()), 0);
  ASSERT_EQ(symlink("b", dir_.file("a").c_str()), 0);
  ASSERT_EQ(symlink("a", dir_.file("b").c_str()), 0);
  for (const char* name : {"self", "a"}) {
    const Files before = filesOf(dir_);
    const ProgramRun result = runWithName(name);
    EXPECT_EQ(result.exitCode, 3) << name;
    EXPECT_EQ(result.err,
              std::string("trakmer: ") + name + ": Too many levels of symbolic links\r\n");
    EXPECT_EQ(result.out.substr(result.out.rfind("Runtime")),
              "Runtime error 003 at 0001:0201.\r\n");
    EXPECT_EQ(filesOf(dir_), before) << name;
    struct stat info;
    ASSERT_EQ(lstat(dir_.file(name).c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode)) << name;
  }
}

TEST_F(FileSafetyRun, NamesAreFoundWhateverTheirLetterCase) {
  // A pack copied from Windows: the catalogue and the files disagree on case.
  for (const char* module : {"start.dat", "zwykly.dat", "koniec.dat"})
    unlink(dir_.file(module).c_str());
  unlink(dir_.file("moduly.dat").c_str());
  unlink(dir_.file("dzwieki.dat").c_str());
  dir_.put("Moduly.DAT", smallCatalogue("START.dat"));
  dir_.put("Start.dat", kSmallModule);
  dir_.put("ZWYKLY.DAT", kSmallModule);
  dir_.put("koniec.DAT", kSmallModule);
  dir_.put("DZWIEKI.DAT", kOldSounds);
  const ProgramRun result = runWithName("");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(dir_.get("trasa.dat"),
            "//START.dat\r\n'z_p\t0\t0\t0\t110\t\r\n'x\t5\t\r\n"
            "//koniec.dat\r\n'z_p\t100000\t0\t0\t110\t\r\n'x\t100005\t\r\n");
  // The sound list keeps its own name.
  EXPECT_EQ(dir_.get("DZWIEKI.DAT"), kNewSounds);
  EXPECT_FALSE(dir_.has("dzwieki.dat"));
}

TEST_F(FileSafetyRun, SeveralNamesThatDifferOnlyInLetterCaseStopWith2) {
  dir_.put("ZWYKLY.DAT", kSmallModule);
  dir_.put("moduly.dat", smallCatalogue("Zwykly.dat"));
  unlink(dir_.file("start.dat").c_str());
  const Files before = filesOf(dir_);
  const ProgramRun result = runWithName("");
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("trakmer: Zwykly.dat: nie ma takiego pliku, a kilka nazw rozni sie od "
                            "niej tylko wielkoscia liter: "),
            std::string::npos)
      << result.err;
  EXPECT_NE(result.err.find("ZWYKLY.DAT"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("zwykly.dat"), std::string::npos) << result.err;
  EXPECT_EQ(filesOf(dir_), before);
}

TEST_F(FileSafetyRun, SoundListThatARewriteWouldDamageIsLeftAlone) {
  const struct {
    const char* name;
    std::string list;
    std::string message;
  } cases[] = {
      {"Unix line ends", "0\tjazda.wav\n11\tstary.wav\n",
       "dzwieki.dat: wiersz 1: koniec wiersza LF bez CR (plik zapisany z koncami wierszy Unix); "
       "lista nie zostanie przepisana, bo stracilaby dzwieki: zapisz plik z koncami wierszy CR LF"},
      {"a line of 300 characters", "0\tjazda.wav\r\n1\t" + std::string(298, 'x') + "\r\n",
       "dzwieki.dat: wiersz 2: wiersz dluzszy niz 255 znakow; lista nie zostanie przepisana, bo "
       "stracilaby dzwieki: skroc ten wiersz"},
  };
  for (const auto& c : cases) {
    dir_.put("dzwieki.dat", c.list);
    const Files before = filesOf(dir_);
    const ProgramRun result = runWithName("");
    EXPECT_EQ(result.exitCode, 0) << c.name;
    EXPECT_EQ(result.err, "trakmer: " + c.message + "\r\n") << c.name;
    EXPECT_EQ(result.out.substr(result.out.size() - 26), "Nie ustawiam dzwiekow!!!\r\n") << c.name;
    Files after = before;
    after["trasa.dat"] = kSmallRoute;
    EXPECT_EQ(filesOf(dir_), after) << c.name;
  }
}

TEST_F(FileSafetyRun, SoundSetThatCannotBeReadIsNamed) {
  unlink(dir_.file("dzw_osob.dat").c_str());
  ASSERT_EQ(mkdir(dir_.file("dzw_osob.dat").c_str(), 0755), 0);
  const ProgramRun result = runWithName("");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "trakmer: dzw_osob.dat: Is a directory\r\n");
  EXPECT_EQ(dir_.get("dzwieki.dat"), kOldSounds);
}

TEST_F(FileSafetyRun, FailedSoundSetUpSaysTheRouteWasWritten) {
  unlink(dir_.file("dzwieki.dat").c_str());
  ASSERT_EQ(mkdir(dir_.file("dzwieki.dat").c_str(), 0755), 0);
  const ProgramRun result = runWithName("");
  EXPECT_EQ(result.exitCode, 5);
  EXPECT_EQ(result.err,
            "trakmer: dzwieki.dat: Is a directory; trasa trasa.dat zapisana, dzwieki.dat bez "
            "zmian\r\n");
  EXPECT_EQ(dir_.get("trasa.dat"), kSmallRoute);
}

// The rewrite of the sound list fails for lack of room: the run may write no
// file beyond a size that its console output stays below and the new list of
// 20 slots does not. The route goes to a device, which that limit does not bind.
TEST_F(FileSafetyRun, FullDiskWhileRewritingTheSoundListKeepsIt) {
  if (access("/dev/null", W_OK) != 0) GTEST_SKIP() << "no /dev/null here";
  std::string list;
  for (int slot = 0; slot < 20; ++slot) list += std::to_string(slot) + "\tdzwiek12.wav\r\n";
  dir_.put("dzwieki.dat", list);
  std::string soundSet = "/ zestaw\r\n";
  for (int line = 0; line < 6; ++line) soundSet += "zestaw12.wav\r\n";
  dir_.put("dzw_osob.dat", soundSet);
  const Files before = filesOf(dir_);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);  // a write beyond the limit then fails instead of ending the run
    const rlimit size{340, 340};
    setrlimit(RLIMIT_FSIZE, &size);
    const ProgramRun result = runProgram(TRAKMER_BINARY, dir_.path(), "0\no\n/dev/null\n");
    const bool expected = result.exitCode == 101 &&
                          result.err ==
                              "trakmer: dzwieki.dat: File too large; trasa /dev/null zapisana, "
                              "dzwieki.dat bez zmian\r\n";
    if (!expected) fprintf(stderr, "exit %d, %s\n", result.exitCode, result.err.c_str());
    _exit(expected ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(filesOf(dir_), before);
}

}  // namespace
}  // namespace trakmer

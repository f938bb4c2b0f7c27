// Runs of the built program against what only Linux and other POSIX systems
// have: symbolic links, the names of the program's own streams, FIFOs and
// sockets, and a limit on the size of files.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "testing/file_safety_run.h"
#include "testing/process.h"

namespace trakmer {
namespace {

TEST_F(FileSafetyRun, RouteNameThatIsALinkToAFileOfThePackIsRefused) {
  ASSERT_EQ(symlink("moduly.dat", dir_.file("link.dat").c_str()), 0);
  expectRefusedAsPackFile("link.dat", "moduly.dat", "a link to moduly.dat");
  // A link to a name that no file has yet, but that the catalogue would be read under.
  std::filesystem::rename(dir_.file("moduly.dat"), dir_.file("MODULY.DAT"));
  expectRefusedAsPackFile("link.dat", "moduly.dat", "a link to moduly.dat beside MODULY.DAT");
}

// What Windows would not keep as typed (a stream after a colon, a dot that
// it drops, a device) is a plain name here.
TEST_F(FileSafetyRun, NamesThatWindowsCannotKeepAreKeptAsTyped) {
  for (const char* name : {"Trasa: nowa.dat", "a*b?.dat", "trasa.", "con.dat", "COM1", "\"q\""}) {
    const ProgramRun result = runWithName(name);
    EXPECT_EQ(result.exitCode, 0) << name << ": " << result.err;
    EXPECT_EQ(dir_.get(name), kSmallRoute) << name;
  }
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

// As `trakmer -o /dev/stdout --profile p.svg >> out.txt`: read back, the stream
// would give the old text of out.txt with the route.
TEST_F(FileSafetyRun, RouteThatWentToAStreamIsNotDrawn) {
  const Files before = filesOf(dir_);
  const ProgramRun result = runProgramWithoutInput(
      TRAKMER_BINARY, dir_.path(),
      {"-q", "-l", "0", "-t", "o", "-o", "/dev/stdout", "--profile", "p.svg"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err,
            "trakmer: /dev/stdout: the route went straight to a stream of the program and cannot "
            "be read again; no picture was made\r\n");
  EXPECT_EQ(result.out.find(kSmallRoute), 0u) << result.out;
  Files after = before;
  after["dzwieki.dat"] = kNewSounds;
  EXPECT_EQ(filesOf(dir_), after);
}

// A FIFO that no program reads would hold the write up for ever, a socket
// cannot be written at all: each is refused at once, before anything is
// written, whichever job would write it.
TEST_F(FileSafetyRun, OutputThatIsAFifoOrASocketIsRefusedAtOnce) {
  const platform::RunawayGuard guard{10, 60};
  const std::string fifo = ": not a regular file, but a pipe (FIFO)";
  const std::string socket = ": not a regular file, but a socket";
  const struct {
    std::vector<std::string> arguments;  // `name` for the name of the FIFO or socket
    std::string input;                   // the dialog's answers
    bool isSocket;
    std::string message;
    std::string name = "X";
  } cases[] = {
      {{"-q", "-l", "0", "-t", "o", "-o", "X"}, "", false, "X" + fifo + "; no route was made"},
      {{"-q", "-l", "0", "-t", "o", "-o", "X"}, "", true, "X" + socket + "; no route was made"},
      {{}, "0\no\nX\n", false, "X" + fifo + "; no route was made"},
      // Given as an option, refused before the questions: no answer is read.
      {{"-o", "X"}, "", false, "X" + fifo + "; no route was made"},
      {{"-q", "-l", "0", "-t", "o", "-o", "r.dat", "--profile", "X"},
       "",
       false,
       "X" + fifo + "; no route was made"},
      {{"--plot", "trasa.dat", "-o", "X"}, "", false, "X" + fifo + "; no picture was made"},
      {{"--plot", "trasa.dat", "--csv", "-o", "X"},
       "",
       true,
       "X" + socket + "; no picture was made"},
      {{"--copy", "start.dat", "-o", "X"}, "", false, "X" + fifo + "; no copy was made"},
      {{"--gallery", "2", "-l", "1", "-t", "o", "-o", "X.html"},
       "",
       false,
       "X.html" + fifo + "; no gallery was made",
       "X.html"},
  };
  for (const auto& c : cases) {
    resetPack();
    dir_.put("trasa.dat", kSmallRoute);
    const std::string path = dir_.file(c.name);
    if (c.isSocket) {
      if (!platform::putSocket(path)) continue;  // a folder too deep for the name of a socket
    } else {
      ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    }
    const Files before = filesOf(dir_);
    const ProgramRun result = runProgram(TRAKMER_BINARY, dir_.path(), c.input, c.arguments);
    expectRefused(result, before, c.message, testing::PrintToString(c.arguments) + c.input);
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
    const bool expected =
        result.exitCode == 101 && result.err ==
                                      "trakmer: dzwieki.dat: File too large; route /dev/null "
                                      "written, dzwieki.dat unchanged\r\n";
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

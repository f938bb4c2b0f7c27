// The platform's words for names and commands, its test of a terminal, and
// its interrupt handling after a stack overflow, on Linux.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "platform/platform.h"
#include "testing/system_files.h"

namespace trakmer::platform {
namespace {

TEST(PathInDirectory, JoinsWithASlashUnlessTheFolderEndsInOne) {
  const struct {
    const char* directory;
    const char* name;
    const char* path;
  } cases[] = {{"", "a.dat", "a.dat"},
               {"pack", "a.dat", "pack/a.dat"},
               {"pack/", "a.dat", "pack/a.dat"},
               {"/", "a.dat", "/a.dat"},
               {"pack", "/abs/a.dat", "/abs/a.dat"},
               {"../p k", "sub/a.dat", "../p k/sub/a.dat"}};
  for (const auto& c : cases) EXPECT_EQ(pathInDirectory(c.directory, c.name), c.path) << c.path;
}

TEST(NameNotKeptAsTyped, EveryNameIsKeptOnLinux) {
  for (const char* name : {"Trasa: nowa.dat", "a*b?.dat", "trasa.", "trasa ", "con.dat", "NUL"})
    EXPECT_EQ(nameNotKeptAsTyped(name), "") << name;
}

// What sh makes of `words`: the arguments it gives printf, each followed by "|".
std::string throughTheShell(const std::string& words) {
  const std::string command = "printf '%s|' " + words;
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  for (int c; pipe != nullptr && (c = std::fgetc(pipe)) != EOF;)
    out.push_back(static_cast<char>(c));
  if (pipe != nullptr) pclose(pipe);
  return out;
}

// A name of code page 1250 is looked for in UTF-8, as an unzip program names
// the files of a pack made on Windows, and a UTF-8 name in code page 1250.
TEST(NamesInOtherEncodings, AreThoseOfCodePage1250AndUtf8) {
  EXPECT_EQ(namesInOtherEncodings("pakiet/\xB3\xF3"
                                  "d\x9F.dat"),
            std::vector<std::string>{"pakiet/\xC5\x82\xC3\xB3"
                                     "d\xC5\xBA.dat"});
  // "Łeba.dat" in code page 1250; its UTF-8 bytes read as code page 1250 hold
  // one that stands for no character there.
  EXPECT_EQ(namesInOtherEncodings("\xC5\x81"
                                  "eba.dat"),
            std::vector<std::string>{"\xA3"
                                     "eba.dat"});
  EXPECT_EQ(namesInOtherEncodings("szlak0a.dat"), std::vector<std::string>{});
  EXPECT_EQ(namesInOtherEncodings("\x98.dat"), std::vector<std::string>{});  // no character
}

TEST(ShellWord, TheShellGivesBackTheTextAsOneWord) {
  for (const std::string text : {"pack", "../moj pakiet", "it's", "$HOME", "~/p", "a;b|c", "*",
                                 "\"q\"", "tab\there", "-C", "\\x"}) {
    EXPECT_EQ(throughTheShell(shellWord(text) + " x"), text + "|x|") << text;
  }
  EXPECT_EQ(shellWord("plain/name-1.dat"), "plain/name-1.dat");
}

// Standard error made a terminal (the slave of a pseudo-terminal), then a pipe.
TEST(IsTerminal, TellsATerminalFromAPipe) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(slave, 0);
  const int saved = dup(STDERR_FILENO);
  dup2(slave, STDERR_FILENO);
  const bool onTerminal = isTerminal(StandardStream::error);
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  dup2(pipeEnds[1], STDERR_FILENO);
  const bool onPipe = isTerminal(StandardStream::error);
  dup2(saved, STDERR_FILENO);
  for (int fd : {saved, slave, master, pipeEnds[0], pipeEnds[1]}) close(fd);
  EXPECT_TRUE(onTerminal);
  EXPECT_FALSE(onPipe);
}

// Read on every call, so that the compiler takes the recursion below as one that may end.
volatile bool keepGoing = true;

// Takes 4 KB of the stack a call, until there is none left.
[[gnu::noinline]] int deeper(volatile char* above) {
  volatile char frame[4096];
  frame[0] = above != nullptr ? above[0] : 1;
  if (!keepGoing) return frame[0];
  return deeper(frame) + frame[1];
}

// A crash for want of stack still removes the temporary file: its handler
// runs on a stack of its own.
TEST(InterruptHandling, StackOverflowStillRemovesTheTemporaryFile) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer takes a stack overflow itself";
#endif
  const std::string folder = makePrivateTemporaryFolder("trakmer-stack-");
  ASSERT_FALSE(folder.empty());
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    installInterruptHandling();
    std::string name;
    SystemError error;
    {
      const InterruptHold hold;
      if (createTemporaryBeside(folder + "/trasa.dat", name, error) == kNoFile ||
          removeOnInterrupt(name, "trasa.dat") < 0)
        _exit(2);
    }
    _exit(deeper(nullptr) == 0 ? 3 : 4);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV) << status;
  EXPECT_TRUE(entriesOf(folder).empty());
  removeTree(folder);
}

}  // namespace
}  // namespace trakmer::platform

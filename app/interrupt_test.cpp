// Runs of the built program that end from outside: an interrupt, or any
// other signal whose default ends a process, while the route is being written,
// after it is in place or while the dialog waits; a console pipe that the
// reader closes; a limit on the size of files. None may leave a temporary file
// or touch what the run has not put in place, the line on standard error
// says what that is, and the run ends killed by the signal, as a shell expects.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "testing/file_safety_run.h"
#include "testing/interrupt_run.h"
#include "testing/run_program.h"

namespace trakmer {
namespace {

// A running program whose console output goes into a pipe that the test
// reads only when it wants to, so that the program stops on a full pipe.
struct RunningProgram {
  pid_t pid = -1;
  int input = -1;   // the program's standard input, still open
  int output = -1;  // the read end of its standard output
};

// Starts the program with `arguments` (or `program`, another one); `prepare`
// runs in the child just before the program, to set up what it inherits.
RunningProgram start(const ScratchDir& dir, const std::string& errFile,
                     const std::vector<std::string>& arguments = {},
                     const std::function<void()>& prepare = {},
                     const char* program = TRAKMER_BINARY) {
  int in[2];
  int out[2];
  if (pipe(in) != 0 || pipe(out) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (err < 0 || chdir(dir.path().c_str()) != 0) _exit(127);
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err, 2);
    close(in[1]);
    close(out[0]);
    // Every signal as a shell gives it to a program it starts, and no core file in the pack.
    for (int sig = 1; sig < NSIG; ++sig) signal(sig, SIG_DFL);
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    if (prepare) prepare();
    std::vector<char*> argv{const_cast<char*>(program)};
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(program, argv.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  return {pid, in[1], out[0]};
}

// Waits for the program's end: its exit code, or 1000 + the signal that ended it.
int finish(RunningProgram& program) {
  int status = 0;
  waitpid(program.pid, &status, 0);
  if (program.input >= 0) close(program.input);
  if (program.output >= 0) close(program.output);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
}

// `out` with the number of its last seed line as N: a seed from the clock
// differs from run to run.
std::string withSeedN(std::string out) {
  const std::size_t line = out.rfind("seed: ");
  if (line == std::string::npos) return out;
  const std::size_t number = line + 6;
  const std::size_t end = out.find_first_not_of("0123456789", number);
  return end == number ? out : out.replace(number, end - number, "N");
}

// Everything the program writes on standard output until it ends.
std::string readToEnd(RunningProgram& program) {
  std::string text;
  char chunk[4096];
  for (ssize_t got; (got = read(program.output, chunk, sizeof chunk)) > 0;)
    text.append(chunk, static_cast<std::size_t>(got));
  return text;
}

TEST_F(InterruptRun, InterruptWhileTheRouteIsWrittenLeavesNothingBehind) {
  const struct {
    int signal;
    const char* name;
  } cases[] = {
      {SIGINT, "Ctrl-C"},
      {SIGTERM, "a request to end"},
      {SIGHUP, "the terminal closing"},
      {SIGQUIT, "Ctrl-\\"},
      {SIGUSR1, "SIGUSR1"},
      {SIGUSR2, "SIGUSR2"},
      {SIGALRM, "SIGALRM"},
      {SIGXCPU, "a limit of processor time"},
      {SIGVTALRM, "SIGVTALRM"},
      {SIGPROF, "SIGPROF"},
      {SIGRTMIN, "a real-time signal"},
  };
  for (const auto& c : cases) {
    RunningProgram program = start(dir_, io_.file("err"));
    ASSERT_GT(write(program.input, "0\no\n\n", 5), 0);
    ASSERT_TRUE(waitFor([&] { return hasTemporaryFile(dir_); })) << c.name;
    kill(program.pid, c.signal);
    EXPECT_EQ(finish(program), 1000 + c.signal) << c.name;
    EXPECT_EQ(io_.get("err"), "trakmer: interrupted; trasa.dat stays as it was\r\n") << c.name;
    EXPECT_TRUE(unchanged()) << c.name << ": " << dir_.listing();
  }
}

// As Ctrl-C at a terminal reaches a script: the shell and the program that it
// waits for get the signal, and the shell stops its loop only when the
// program ends killed by it, as `cat` would. The stars of the runs go to a
// pipe that is read only after the interrupt, so that the first run waits
// with its route half made.
TEST_F(InterruptRun, CtrlCStopsTheShellLoopThatRunsTheProgram) {
  if (access("/bin/bash", X_OK) != 0) GTEST_SKIP() << "no /bin/bash here";
  const std::string loop =
      "for seed in 1 2 3; do \"$0\" -s $seed -l 0 -t o -o trasa.dat; echo $seed >>runs; done";
  RunningProgram shell = start(
      dir_, io_.file("err"), {"-c", loop, TRAKMER_BINARY}, [] { setpgid(0, 0); }, "/bin/bash");
  ASSERT_TRUE(waitFor([&] { return hasTemporaryFile(dir_); }));
  kill(-shell.pid, SIGINT);
  readToEnd(shell);
  EXPECT_EQ(finish(shell), 1000 + SIGINT);
  EXPECT_FALSE(dir_.has("runs")) << dir_.get("runs");
  EXPECT_EQ(io_.get("err"), "trakmer: interrupted; trasa.dat stays as it was\r\n");
  EXPECT_TRUE(unchanged()) << dir_.listing();
}

// A crash removes the temporary file too, and still ends as a crash.
TEST_F(InterruptRun, FaultSignalRemovesTheTemporaryFileAndEndsTheRunAsItWould) {
  RunningProgram program = start(dir_, io_.file("err"));
  ASSERT_GT(write(program.input, "0\no\n\n", 5), 0);
  ASSERT_TRUE(waitFor([&] { return hasTemporaryFile(dir_); }));
  kill(program.pid, SIGABRT);
  EXPECT_EQ(finish(program), 1000 + SIGABRT);
  EXPECT_EQ(io_.get("err"), "");
  EXPECT_TRUE(unchanged()) << dir_.listing();
}

// As under nohup: a signal that the program was started with ignored stays so.
TEST_F(InterruptRun, SignalIgnoredFromTheStartStaysIgnored) {
  RunningProgram program = start(dir_, io_.file("err"), {}, [] { signal(SIGHUP, SIG_IGN); });
  ASSERT_GT(write(program.input, "0\no\n\n", 5), 0);
  ASSERT_TRUE(waitFor([&] { return hasTemporaryFile(dir_); }));
  kill(program.pid, SIGHUP);
  readToEnd(program);
  EXPECT_EQ(finish(program), 0);
  EXPECT_NE(dir_.get("trasa.dat"), kOldRoute);
}

// Standard output is a pipe that is full before the run begins, so that the
// quiet run waits at its first line there, after the route and the sound list
// were set up, until it is ended.
class InterruptAfterTheRoute : public InterruptRun {
 protected:
  void SetUp() override {
    InterruptRun::SetUp();
    dir_.put("start.dat", kSmallModule);
  }

  // Starts `arguments`, interrupts the run once it waits at its first line,
  // once `done` holds, and gives its exit code; its console in `out`.
  template <typename Done>
  int interruptAtTheFirstLine(const std::vector<std::string>& arguments, Done done,
                              std::string& out) {
    RunningProgram program = start(dir_, io_.file("err"), arguments, [] {
      const int flags = fcntl(STDOUT_FILENO, F_GETFL);
      fcntl(STDOUT_FILENO, F_SETFL, flags | O_NONBLOCK);
      const char filler[512] = {};
      while (write(STDOUT_FILENO, filler, sizeof filler) > 0) {
      }
      while (write(STDOUT_FILENO, filler, 1) > 0) {
      }
      fcntl(STDOUT_FILENO, F_SETFL, flags);
    });
    if (!waitFor(done)) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(program.pid, SIGINT);
    // Read only once the interrupt has begun, which ends the waiting write:
    // read before, the pipe would let that write through first.
    if (!waitFor([&] { return !io_.get("err").empty(); })) return -1;
    out = readToEnd(program);
    out.erase(0, out.find_first_not_of('\0'));
    return finish(program);
  }
};

TEST_F(InterruptAfterTheRoute, LineSaysThatTheRouteAndTheSoundListWereWritten) {
  std::string out;
  EXPECT_EQ(interruptAtTheFirstLine(
                {"-q", "-s", "5", "-l", "0", "-t", "o", "-o", "trasa.dat", "--summary"},
                [&] { return dir_.get("dzwieki.dat") == kNewSounds; }, out),
            1000 + SIGINT);
  EXPECT_EQ(io_.get("err"), "trakmer: interrupted; route trasa.dat and dzwieki.dat written\r\n");
  EXPECT_EQ(dir_.get("trasa.dat"), kSmallRoute);
  EXPECT_FALSE(hasTemporaryFile(dir_));
  EXPECT_EQ(out, "seed: 5\r\n");
}

TEST_F(InterruptAfterTheRoute, LineSaysThatTheRouteWasWrittenAndTheSoundListKept) {
  std::filesystem::remove(dir_.file("dzw_osob.dat"));  // then no sounds are set
  std::string out;
  EXPECT_EQ(interruptAtTheFirstLine(
                {"-q", "-l", "0", "-t", "o", "-o", "trasa.dat"},
                [&] { return dir_.get("trasa.dat") != kOldRoute; }, out),
            1000 + SIGINT);
  EXPECT_EQ(io_.get("err"),
            "trakmer: interrupted; route trasa.dat written, dzwieki.dat unchanged\r\n");
  EXPECT_EQ(dir_.get("trasa.dat"), kSmallRoute);
  EXPECT_EQ(dir_.get("dzwieki.dat"), kOldSounds);
  EXPECT_FALSE(hasTemporaryFile(dir_));
  // Without --seed the seed came from the clock: the line is the only way to know it.
  EXPECT_EQ(withSeedN(out), "seed: N\r\n");
}

// The seed line of a run with arguments comes on a line of its own after the
// question, where `sed -n 's/^seed: //p'` finds it.
TEST_F(InterruptRun, InterruptAtTheDialogEndsTheRun) {
  for (const bool withArguments : {false, true}) {
    RunningProgram program =
        start(dir_, io_.file("err"),
              withArguments ? std::vector<std::string>{"-s", "5"} : std::vector<std::string>{});
    // The question shows once the program waits for its answer.
    std::string shown;
    char chunk[256];
    while (shown.find("kilometrow)  ") == std::string::npos) {
      const ssize_t got = read(program.output, chunk, sizeof chunk);
      ASSERT_GT(got, 0);
      shown.append(chunk, static_cast<std::size_t>(got));
    }
    kill(program.pid, SIGINT);
    shown += readToEnd(program);
    EXPECT_EQ(finish(program), 1000 + SIGINT);
    EXPECT_EQ(io_.get("err"), "trakmer: interrupted\r\n");
    EXPECT_TRUE(shown.ends_with(withArguments ? "kilometrow)  \r\nseed: 5\r\n" : "kilometrow)  "))
        << shown;
    EXPECT_TRUE(unchanged()) << dir_.listing();
  }
}

// As `trakmer < answers | head -c 400` does.
TEST_F(InterruptRun, ClosedConsolePipeStopsTheRunWith101) {
  RunningProgram program = start(dir_, io_.file("err"));
  ASSERT_GT(write(program.input, "0\no\n\n", 5), 0);
  char chunk[400];
  std::size_t got = 0;
  while (got < sizeof chunk) {
    const ssize_t part = read(program.output, chunk + got, sizeof chunk - got);
    ASSERT_GT(part, 0);
    got += static_cast<std::size_t>(part);
  }
  close(program.output);
  program.output = -1;
  EXPECT_EQ(finish(program), 101);
  EXPECT_EQ(io_.get("err"), "trakmer: standard output: write failed\r\n");
  EXPECT_TRUE(unchanged()) << dir_.listing();
}

// The route itself goes to the pipe, as in `trakmer -o /dev/stdout ... | head -c 100`.
TEST_F(InterruptRun, ClosedPipeThatTakesTheRouteStopsTheRunWith101) {
  RunningProgram program =
      start(dir_, io_.file("err"), {"-q", "-l", "0", "-t", "o", "-o", "/dev/stdout"});
  char chunk[100];
  ASSERT_GT(read(program.output, chunk, sizeof chunk), 0);
  close(program.output);
  program.output = -1;
  EXPECT_EQ(finish(program), 101);
  // The seed line finds the pipe closed too.
  EXPECT_EQ(io_.get("err"),
            "trakmer: /dev/stdout: Broken pipe\r\ntrakmer: standard output: write failed\r\n");
  EXPECT_TRUE(unchanged()) << dir_.listing();
}

// Beyond the limit of `ulimit -f` a write fails, as on a full disk, with its reason.
TEST_F(InterruptRun, LimitOnTheSizeOfFilesIsAFailedWrite) {
  RunningProgram program =
      start(dir_, io_.file("err"), {"-q", "-l", "0", "-t", "o", "-o", "trasa.dat"}, [] {
        const rlimit size{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &size);
      });
  const std::string out = readToEnd(program);
  EXPECT_EQ(withSeedN(out), "Runtime error 101 at 0001:0202.\r\nseed: N\r\n");
  EXPECT_EQ(finish(program), 101);
  EXPECT_EQ(io_.get("err"), "trakmer: trasa.dat: File too large\r\n");
  EXPECT_TRUE(unchanged()) << dir_.listing();
}

}  // namespace
}  // namespace trakmer

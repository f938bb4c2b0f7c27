// Runs of the built program that end from outside: an interrupt while the
// route is being written or while the dialog waits, and a console pipe that the
// reader closes. Neither may leave a temporary file or touch the old route.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "app/interrupt_run.h"
#include "app/run_program.h"

namespace trakmer {
namespace {

// A running program whose console output goes into a pipe that the test
// reads only when it wants to, so that the program stops on a full pipe.
struct RunningProgram {
  pid_t pid = -1;
  int input = -1;   // the program's standard input, still open
  int output = -1;  // the read end of its standard output
};

RunningProgram start(const ScratchDir& dir, const std::string& errFile) {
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
    execl(TRAKMER_BINARY, TRAKMER_BINARY, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  return {pid, in[1], out[0]};
}

// Waits for the program's end; its exit code, or -1 when it was killed.
int finish(RunningProgram& program) {
  int status = 0;
  waitpid(program.pid, &status, 0);
  if (program.input >= 0) close(program.input);
  if (program.output >= 0) close(program.output);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(InterruptRun, InterruptWhileTheRouteIsWrittenLeavesNothingBehind) {
  const struct {
    int signal;
    const char* name;
  } cases[] = {{SIGINT, "Ctrl-C"}, {SIGTERM, "a request to end"}, {SIGHUP, "the terminal closing"}};
  for (const auto& c : cases) {
    RunningProgram program = start(dir_, io_.file("err"));
    ASSERT_GT(write(program.input, "0\no\n\n", 5), 0);
    ASSERT_TRUE(waitFor([&] { return hasTemporaryFile(dir_); })) << c.name;
    kill(program.pid, c.signal);
    EXPECT_EQ(finish(program), 128 + c.signal) << c.name;
    EXPECT_EQ(io_.get("err"), "trakmer: przerwano; trasa.dat zostaje bez zmian\r\n") << c.name;
    EXPECT_EQ(filesOf(dir_), before_) << c.name;
  }
}

TEST_F(InterruptRun, InterruptAtTheDialogEndsTheRun) {
  RunningProgram program = start(dir_, io_.file("err"));
  // The question shows once the program waits for its answer.
  std::string shown;
  char chunk[256];
  while (shown.find("kilometrow)  ") == std::string::npos) {
    const ssize_t got = read(program.output, chunk, sizeof chunk);
    ASSERT_GT(got, 0);
    shown.append(chunk, static_cast<std::size_t>(got));
  }
  kill(program.pid, SIGINT);
  EXPECT_EQ(finish(program), 130);
  EXPECT_EQ(io_.get("err"), "trakmer: przerwano\r\n");
  EXPECT_EQ(filesOf(dir_), before_);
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
  EXPECT_EQ(filesOf(dir_), before_);
}

}  // namespace
}  // namespace trakmer

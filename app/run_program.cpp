/*
 * Runs a program as a child process and returns its exit code and captured output. Input and both
 * output streams pass through files in a scratch folder, not pipes, so large output cannot block
 * the child. Both public functions share one helper, where a null input pointer means no standard
 * input.
 */
#include "app/run_program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace trakmer {

namespace {

// Runs `program` in `dir`, its standard input from `input` or closed when there is none.
ProgramRun run(const std::string& program, const std::string& dir, const std::string* input,
               const std::vector<std::string>& arguments) {
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  ScratchDir io;
  if (input != nullptr) io.put("in", *input);
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    // Opened before chdir, so a relative scratch path would still resolve; a relative program path
    // resolves in the new folder.
    const int out = open(io.file("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(io.file("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0 || chdir(dir.c_str()) != 0) _exit(127);
    if (input != nullptr) {
      const int in = open(io.file("in").c_str(), O_RDONLY);
      if (in < 0) _exit(127);
      dup2(in, 0);
    } else {
      // Reads then fail, whereas an empty input string gives end of file.
      close(0);
    }
    dup2(out, 1);
    dup2(err, 2);
    execv(program.c_str(), argv.data());
    // Reached only if execv fails; _exit skips destructors of the objects copied by fork.
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ProgramRun result;
  // A child killed by a signal gives -1.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = io.get("out");
  result.err = io.get("err");
  return result;
}

}  // namespace

ProgramRun runProgram(const std::string& program, const std::string& dir, const std::string& input,
                      const std::vector<std::string>& arguments) {
  return run(program, dir, &input, arguments);
}

ProgramRun runProgramWithoutInput(const std::string& program, const std::string& dir,
                                  const std::vector<std::string>& arguments) {
  return run(program, dir, nullptr, arguments);
}

}  // namespace trakmer

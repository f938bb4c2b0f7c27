// Starting programs from the tests on Linux and other POSIX systems.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "testing/process.h"

namespace trakmer::platform {

int runProcess(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& dir, const ProcessFiles& files) {
  // The pointers lead into the caller's strings, which stay alive through execv; the null entry
  // ends the list.
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    const int out = open(files.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(files.errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Relative output names count from the caller's directory, as both files are opened before
    // chdir; the input and program names count from `dir`.
    if (out < 0 || err < 0 || chdir(dir.c_str()) != 0) _exit(127);
    if (!files.input.empty()) {
      const int in = open(files.input.c_str(), O_RDONLY);
      if (in < 0) _exit(127);
      dup2(in, 0);
    } else {
      close(0);
    }
    dup2(out, 1);
    dup2(err, 2);
    execv(program.c_str(), argv.data());
    // _exit, because exit would flush the test's copied stdio buffers a second time and run its
    // exit handlers in the child.
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A program returning 3 gives 3; one ended by a signal has no exit code and gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void setProgramLocale(const Locale& locale) {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
  for (const std::string& variable : locale) {
    const std::size_t equals = variable.find('=');
    // "LC_ALL=C" splits at index 6 into "LC_ALL" and "C".
    setenv(variable.substr(0, equals).c_str(), variable.substr(equals + 1).c_str(), 1);
  }
}

RunawayGuard::RunawayGuard(int cpuSeconds, int seconds) {
  // Inherited by every program started from here on.
  const rlimit cpu{static_cast<rlim_t>(cpuSeconds), static_cast<rlim_t>(cpuSeconds)};
  setrlimit(RLIMIT_CPU, &cpu);
  // A process has one alarm: a later guard replaces this one's, and either destructor cancels it.
  alarm(static_cast<unsigned>(seconds));
}

RunawayGuard::~RunawayGuard() { alarm(0); }

}  // namespace trakmer::platform

#ifndef TRAKMER_TESTING_PROCESS_H_
#define TRAKMER_TESTING_PROCESS_H_

// Starting a program from the tests, on each system: part of the tests'
// support library, never of the program. One source file per system
// (process_posix.cpp, process_windows.cpp).

#include <string>
#include <vector>

namespace trakmer::platform {

// The files that a started program's standard streams are joined to.
struct ProcessFiles {
  std::string input;   // read as standard input; empty: standard input closed
  std::string output;  // standard output, created or emptied
  std::string errors;  // standard error, created or emptied
};

// Runs `program` with `arguments` in the directory `dir` and waits for its end.
// Returns its exit code; -1 when it did not end by itself (a signal on Linux)
// or could not be started, 127 on Linux when it could not be executed.
int runProcess(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& dir, const ProcessFiles& files);

// The variables of the locale that name the language of a program's messages.
using Locale = std::vector<std::string>;  // "NAME=VALUE" each

// English, whatever else the environment says.
inline const Locale kEnglishLocale = {"LC_ALL=C"};

// Polish, as on a Polish system.
inline const Locale kPolishLocale = {"LC_ALL=pl_PL.UTF-8"};

// Every program started from now on gets `locale`: of LANGUAGE, LC_ALL,
// LC_MESSAGES and LANG it has those that `locale` sets, and no other. The
// tests' main starts with kEnglishLocale, so that the programs that tests run
// speak English whatever the locale of the person who runs the tests.
void setProgramLocale(const Locale& locale);

// While one lives, programs started get `locale`; English again after it.
class ProgramLocale {
 public:
  explicit ProgramLocale(const Locale& locale) { setProgramLocale(locale); }
  ~ProgramLocale() { setProgramLocale(kEnglishLocale); }
  ProgramLocale(const ProgramLocale&) = delete;
  ProgramLocale& operator=(const ProgramLocale&) = delete;
};

// While one lives, a run that loops or hangs fails the test instead of holding
// it up: a program started meanwhile is ended after `cpuSeconds` of processor
// time (on Linux), and this process ends with a message after `seconds`,
// taking on Windows the programs it started with it.
class RunawayGuard {
 public:
  RunawayGuard(int cpuSeconds, int seconds);
  ~RunawayGuard();
  RunawayGuard(const RunawayGuard&) = delete;
  RunawayGuard& operator=(const RunawayGuard&) = delete;

 private:
  void* timer_ = nullptr;  // the system's timer, where it needs one
};

}  // namespace trakmer::platform

#endif  // TRAKMER_TESTING_PROCESS_H_

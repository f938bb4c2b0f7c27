// Starting programs from the tests on Windows.
#include <windows.h>

#include <cstdio>
#include <optional>

#include "testing/process.h"

namespace trakmer::platform {

namespace {

// `argument` as the C runtime of the started program splits it back out of
// its command line: in quotes when it holds blanks or quotes, with the
// backslashes before a quote doubled.
std::string quoted(const std::string& argument) {
  if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) return argument;
  std::string text = "\"";
  std::size_t backslashes = 0;
  for (const char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    text.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    text += c;
    backslashes = 0;
  }
  text.append(2 * backslashes, '\\');
  return text + "\"";
}

// An open file that the started program inherits; closed with this object.
struct InheritedFile {
  HANDLE handle = INVALID_HANDLE_VALUE;
  InheritedFile(const std::string& path, bool writing) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    handle = CreateFileA(path.c_str(), writing ? GENERIC_WRITE : GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                         writing ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  ~InheritedFile() {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
  InheritedFile(const InheritedFile&) = delete;
  InheritedFile& operator=(const InheritedFile&) = delete;
};

// A job that ends the programs in it when its last handle closes, also when
// this process ends: a run never outlives the test that started it.
HANDLE jobThatEndsItsPrograms() {
  const HANDLE job = CreateJobObjectA(nullptr, nullptr);
  if (job == nullptr) return nullptr;
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
  return job;
}

void CALLBACK endThisProcess(void*, BOOLEAN) {
  std::fputs("a program run did not end in time: the test is ended\n", stderr);
  std::fflush(stderr);
  TerminateProcess(GetCurrentProcess(), 3);
}

}  // namespace

int runProcess(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& dir, const ProcessFiles& files) {
  std::string commandLine = quoted(program);
  for (const std::string& argument : arguments) commandLine += " " + quoted(argument);
  const InheritedFile out(files.output, true);
  const InheritedFile err(files.errors, true);
  if (out.handle == INVALID_HANDLE_VALUE || err.handle == INVALID_HANDLE_VALUE) return -1;
  std::optional<InheritedFile> in;  // none: the program starts without a standard input
  if (!files.input.empty()) {
    in.emplace(files.input, false);
    if (in->handle == INVALID_HANDLE_VALUE) return -1;
  }
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in ? in->handle : nullptr;
  startup.hStdOutput = out.handle;
  startup.hStdError = err.handle;
  PROCESS_INFORMATION process;
  if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED,
                      nullptr, dir.c_str(), &startup, &process))
    return -1;
  const HANDLE job = jobThatEndsItsPrograms();
  if (job != nullptr) AssignProcessToJobObject(job, process.hProcess);
  ResumeThread(process.hThread);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  const bool ended = GetExitCodeProcess(process.hProcess, &code) != 0;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  if (job != nullptr) CloseHandle(job);
  return ended ? static_cast<int>(code) : -1;
}

void setProgramLocale(const Locale& locale) {
  // The environment that CreateProcess hands on; the system's code pages stay.
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
    SetEnvironmentVariableA(name, nullptr);
  for (const std::string& variable : locale) {
    const std::size_t equals = variable.find('=');
    SetEnvironmentVariableA(variable.substr(0, equals).c_str(),
                            variable.substr(equals + 1).c_str());
  }
}

RunawayGuard::RunawayGuard(int, int seconds) {
  // Processor time is not limited here; the whole-run limit ends a loop as well.
  HANDLE timer = nullptr;
  if (CreateTimerQueueTimer(&timer, nullptr, endThisProcess, nullptr,
                            static_cast<DWORD>(seconds) * 1000, 0, WT_EXECUTEONLYONCE))
    timer_ = timer;
}

RunawayGuard::~RunawayGuard() {
  if (timer_ != nullptr) DeleteTimerQueueTimer(nullptr, timer_, INVALID_HANDLE_VALUE);
}

}  // namespace trakmer::platform

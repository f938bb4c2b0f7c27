// Runs of the built program on Windows that end from outside: Ctrl-C,
// Ctrl-Break or the console window closing while the route is written or
// while the dialog waits, and a console pipe that the reader closes. None may
// leave a temporary file or touch the old route.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "testing/interrupt_run.h"
#include "testing/run_program.h"

namespace trakmer {
namespace {

// A running program in a console of its own, so that a console event reaches
// it and not this test. Its standard output goes into a pipe that the test
// reads only when it wants to, so that the program stops on a full pipe.
class RunningProgram {
 public:
  RunningProgram(const ScratchDir& dir, const std::string& errFile,
                 const std::string& arguments = "") {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE inRead = nullptr;
    HANDLE outWrite = nullptr;
    if (!CreatePipe(&inRead, &input_, &inherit, 0) || !CreatePipe(&output_, &outWrite, &inherit, 0))
      return;
    // This end stays here only: a child holding it would keep the pipe open.
    SetHandleInformation(input_, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(output_, HANDLE_FLAG_INHERIT, 0);
    const HANDLE err = CreateFileA(errFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                   CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inRead;
    startup.hStdOutput = outWrite;
    startup.hStdError = err;
    std::string commandLine = std::string("\"") + TRAKMER_BINARY + "\" " + arguments;
    PROCESS_INFORMATION process;
    if (CreateProcessA(TRAKMER_BINARY, commandLine.data(), nullptr, nullptr, TRUE,
                       CREATE_NEW_CONSOLE | CREATE_NEW_PROCESS_GROUP, nullptr, dir.path().c_str(),
                       &startup, &process)) {
      CloseHandle(process.hThread);
      process_ = process.hProcess;
      id_ = process.dwProcessId;
    }
    CloseHandle(inRead);
    CloseHandle(outWrite);
    CloseHandle(err);
  }
  ~RunningProgram() {
    if (process_ != nullptr) {
      TerminateProcess(process_, 1);
      CloseHandle(process_);
    }
    closeOutput();
    if (input_ != nullptr) CloseHandle(input_);
  }
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  bool started() const { return process_ != nullptr; }

  bool type(const std::string& answers) {
    DWORD written = 0;
    return WriteFile(input_, answers.data(), static_cast<DWORD>(answers.size()), &written,
                     nullptr) &&
           written == answers.size();
  }

  // What the console output has shown so far.
  const std::string& shown() const { return shown_; }

  // Reads the console output until it holds `text`; false when it ends first.
  bool readUntil(const std::string& text) {
    char chunk[256];
    DWORD got = 0;
    while (shown_.find(text) == std::string::npos) {
      if (!ReadFile(output_, chunk, sizeof chunk, &got, nullptr) || got == 0) return false;
      shown_.append(chunk, got);
    }
    return true;
  }

  void closeOutput() {
    if (output_ != nullptr) CloseHandle(output_);
    output_ = nullptr;
  }

  // Sends the console event `event` to the program's console, as a key
  // pressed there would. False when this system does not deliver it.
  bool send(DWORD event) {
    FreeConsole();
    if (!AttachConsole(id_)) return false;
    SetConsoleCtrlHandler(nullptr, TRUE);  // the event is for the program, not for this test
    const bool sent = GenerateConsoleCtrlEvent(event, id_) != 0;
    FreeConsole();
    SetConsoleCtrlHandler(nullptr, FALSE);
    return sent;
  }

  // Closes the program's console window, as its close button does. False
  // when the console has no window (a system without a display).
  bool closeConsoleWindow() {
    FreeConsole();
    if (!AttachConsole(id_)) return false;
    const HWND window = GetConsoleWindow();
    FreeConsole();  // before the close, which ends whatever is attached
    return window != nullptr && PostMessageA(window, WM_CLOSE, 0, 0);
  }

  // Waits up to 30 s for the program's end; its exit code.
  DWORD finish() {
    DWORD code = 0;
    if (WaitForSingleObject(process_, 30000) != WAIT_OBJECT_0) return STILL_ACTIVE;
    GetExitCodeProcess(process_, &code);
    CloseHandle(process_);
    process_ = nullptr;
    return code;
  }

 private:
  HANDLE process_ = nullptr;
  DWORD id_ = 0;
  HANDLE input_ = nullptr;   // the program's standard input, still open
  HANDLE output_ = nullptr;  // the read end of its standard output
  std::string shown_;
};

class WindowsInterruptRun : public InterruptRun {
 protected:
  // Starts a run of 0 km, waits until it writes the route, and ends it with
  // `stop`, which tells whether the system could do so.
  template <typename Stop>
  void interruptWhileTheRouteIsWritten(Stop stop, const char* why) {
    RunningProgram program(dir_, io_.file("err"));
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(program.type("0\no\n\n"));
    ASSERT_TRUE(waitFor([&] { return hasTemporaryFile(dir_); }));
    if (!stop(program)) GTEST_SKIP() << why;
    EXPECT_EQ(program.finish(), DWORD{STATUS_CONTROL_C_EXIT});
    EXPECT_EQ(io_.get("err"), "trakmer: interrupted; trasa.dat stays as it was\r\n");
    EXPECT_TRUE(unchanged()) << dir_.listing();
  }
};

TEST_F(WindowsInterruptRun, CtrlCWhileTheRouteIsWrittenLeavesNothingBehind) {
  interruptWhileTheRouteIsWritten([](RunningProgram& p) { return p.send(CTRL_C_EVENT); },
                                  "this system sends no Ctrl-C to another console");
}

TEST_F(WindowsInterruptRun, CtrlBreakWhileTheRouteIsWrittenLeavesNothingBehind) {
  interruptWhileTheRouteIsWritten([](RunningProgram& p) { return p.send(CTRL_BREAK_EVENT); },
                                  "this system sends no Ctrl-Break to another console (wine)");
}

TEST_F(WindowsInterruptRun, ClosingTheConsoleWhileTheRouteIsWrittenLeavesNothingBehind) {
  interruptWhileTheRouteIsWritten([](RunningProgram& p) { return p.closeConsoleWindow(); },
                                  "the console has no window to close (no display here)");
}

TEST_F(WindowsInterruptRun, CtrlCAtTheDialogEndsTheRunWithItsSeedLine) {
  RunningProgram program(dir_, io_.file("err"), "--seed 5");
  ASSERT_TRUE(program.started());
  // The question shows once the program waits for its answer.
  ASSERT_TRUE(program.readUntil("kilometrow)  "));
  if (!program.send(CTRL_C_EVENT)) GTEST_SKIP() << "this system sends no Ctrl-C to another console";
  ASSERT_TRUE(program.readUntil("seed: 5\r\n")) << program.shown();
  EXPECT_EQ(program.finish(), DWORD{STATUS_CONTROL_C_EXIT});
  EXPECT_EQ(io_.get("err"), "trakmer: interrupted\r\n");
  EXPECT_TRUE(unchanged()) << dir_.listing();
}

// As `trakmer < answers | more` does when `more` is left early.
TEST_F(WindowsInterruptRun, ClosedConsolePipeStopsTheRunWith101) {
  RunningProgram program(dir_, io_.file("err"));
  ASSERT_TRUE(program.started());
  ASSERT_TRUE(program.type("0\no\n\n"));
  ASSERT_TRUE(program.readUntil("*"));
  program.closeOutput();
  EXPECT_EQ(program.finish(), 101u);
  EXPECT_EQ(io_.get("err"), "trakmer: standard output: write failed\r\n");
  EXPECT_TRUE(unchanged()) << dir_.listing();
}

}  // namespace
}  // namespace trakmer

#ifndef TRAKMER_TESTING_CONSOLE_WINDOW_H_
#define TRAKMER_TESTING_CONSOLE_WINDOW_H_

// The built program in a console window of its own, as a double-click starts
// it (CREATE_NEW_CONSOLE), for the tests on Windows: typed at, read from its
// screen, and told whether it still waits. Only one such window at a time, so
// that the tests that run side by side do not find each other's.

#include <windows.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace trakmer {

// True where a new console gets a window: not under wine without a display,
// where a console window cannot be made and CREATE_NEW_CONSOLE gives none.
inline bool consoleWindowsShow() {
  const HWND probe =
      CreateWindowExA(0, "STATIC", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  if (probe == nullptr) return false;
  DestroyWindow(probe);
  return true;
}

class ConsoleWindow {
 public:
  // Starts `commandLine` (the program first, as CreateProcess takes it) in
  // `dir` with a new console, and waits up to 20 s until the program has
  // titled its window `title` ("" for no wait): only then may this process
  // join its console without being counted by the program.
  ConsoleWindow(const std::string& commandLine, const std::string& dir, const std::string& title)
      : turn_(CreateMutexA(nullptr, FALSE, "trakmer-test-console-window")) {
    WaitForSingleObject(turn_, 120000);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    std::string line = commandLine;
    PROCESS_INFORMATION process;
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr,
                        dir.c_str(), &startup, &process))
      return;
    CloseHandle(process.hThread);
    process_ = process.hProcess;
    id_ = process.dwProcessId;
    if (!title.empty())
      titled_ = poll(20000, [&] { return FindWindowA(nullptr, title.c_str()) != nullptr; });
  }
  ~ConsoleWindow() {
    leave();
    if (process_ != nullptr) {
      TerminateProcess(process_, 1);
      CloseHandle(process_);
    }
    ReleaseMutex(turn_);
    CloseHandle(turn_);
  }
  ConsoleWindow(const ConsoleWindow&) = delete;
  ConsoleWindow& operator=(const ConsoleWindow&) = delete;

  bool started() const { return process_ != nullptr; }
  bool titled() const { return titled_; }
  HANDLE process() const { return process_; }

  // Joins the program's console; false when it has none (any more).
  bool join() {
    if (joined_) return true;
    FreeConsole();
    joined_ = AttachConsole(id_) != 0;
    if (!joined_) return false;
    input_ = CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                         nullptr, OPEN_EXISTING, 0, nullptr);
    screen_ = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    return input_ != INVALID_HANDLE_VALUE && screen_ != INVALID_HANDLE_VALUE;
  }

  // Sets the console's code pages, as "chcp" does.
  void useCodePage(UINT page) {
    SetConsoleCP(page);
    SetConsoleOutputCP(page);
  }

  // Types `text` at the console, "\r" for Enter. REQUIRES: join().
  bool type(const std::wstring& text) {
    std::vector<INPUT_RECORD> keys;
    for (const wchar_t c : text) {
      for (const BOOL down : {TRUE, FALSE}) {
        INPUT_RECORD key = {};
        key.EventType = KEY_EVENT;
        key.Event.KeyEvent.bKeyDown = down;
        key.Event.KeyEvent.wRepeatCount = 1;
        key.Event.KeyEvent.wVirtualKeyCode = c == L'\r' ? VK_RETURN : 0;
        key.Event.KeyEvent.uChar.UnicodeChar = c;
        keys.push_back(key);
      }
    }
    DWORD written = 0;
    return WriteConsoleInputW(input_, keys.data(), static_cast<DWORD>(keys.size()), &written) &&
           written == keys.size();
  }

  // The rows of the screen up to the cursor's, each as wide as the window.
  // REQUIRES: join().
  std::vector<std::wstring> rows() {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(screen_, &info)) return {};
    const DWORD width = static_cast<DWORD>(info.dwSize.X);
    const DWORD count = static_cast<DWORD>(info.dwCursorPosition.Y) + 1;
    std::wstring cells(width * count, L' ');
    DWORD got = 0;
    ReadConsoleOutputCharacterW(screen_, cells.data(), width * count, COORD{0, 0}, &got);
    std::vector<std::wstring> rows;
    for (DWORD row = 0; row < count; ++row) rows.push_back(cells.substr(row * width, width));
    return rows;
  }

  // What the screen shows, a line of text each, lines that ran over the
  // window's width joined again: a row whose last cell is written, or whose
  // last cell alone is blank (the line ran over at a blank). REQUIRES: join().
  std::wstring screen() {
    std::wstring text;
    for (std::wstring line : rows()) {
      const DWORD width = static_cast<DWORD>(line.size());
      const bool full = !line.empty() && line.back() != L' ';
      const bool wrappedAtBlank = !full && width > 1 && line[width - 2] != L' ';
      line.erase(line.find_last_not_of(L' ') + 1);
      text += line;
      if (wrappedAtBlank) text += L' ';
      if (!full && !wrappedAtBlank) text += L'\n';
    }
    while (!text.empty() && text.back() == L'\n') text.pop_back();
    return text;
  }

  // True when a row of the screen is written up to the window's edge, where
  // the console would break a word. REQUIRES: join().
  bool anyRowFull() {
    for (const std::wstring& row : rows()) {
      if (!row.empty() && row.back() != L' ') return true;
    }
    return false;
  }

  // The last line that the screen shows.
  std::wstring lastLine() {
    const std::wstring text = screen();
    const std::size_t start = text.rfind(L'\n');
    return start == std::wstring::npos ? text : text.substr(start + 1);
  }

  // Waits up to `ms` milliseconds until `condition` holds.
  template <typename Condition>
  static bool poll(int ms, Condition condition) {
    for (int waited = 0; waited < ms; waited += 20) {
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return condition();
  }

  // True while the program runs.
  bool running() const { return WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }

  // Presses Enter until the program ends, for up to 20 s; its exit code, or
  // STILL_ACTIVE. Pressed again and again, since keys pressed before the
  // program waits for Enter are dropped.
  DWORD pressEnterUntilItEnds() {
    poll(20000, [&] {
      if (joined_) type(L"\r");
      return !running();
    });
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_, &code);
    return code;
  }

  // Waits up to 20 s for the program to end by itself; its exit code, or STILL_ACTIVE.
  DWORD endsByItself() {
    poll(20000, [&] { return !running(); });
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_, &code);
    return code;
  }

  // Leaves the program's console.
  void leave() {
    if (!joined_) return;
    CloseHandle(input_);
    CloseHandle(screen_);
    FreeConsole();
    joined_ = false;
  }

 private:
  HANDLE turn_;
  HANDLE process_ = nullptr;
  DWORD id_ = 0;
  bool titled_ = false;
  bool joined_ = false;
  HANDLE input_ = INVALID_HANDLE_VALUE;
  HANDLE screen_ = INVALID_HANDLE_VALUE;
};

}  // namespace trakmer

#endif  // TRAKMER_TESTING_CONSOLE_WINDOW_H_

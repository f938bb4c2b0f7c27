// The platform interface on Windows. File names are bytes in the ANSI code
// page, as a DOS program's names are: they go unchanged to the "A" functions
// of Win32 (CreateFileA, MoveFileExA, ...). Only the console's text is
// converted: what is typed there comes in Unicode and goes on in the ANSI
// code page, and what is written there goes out in Unicode.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <string_view>
#include <utility>

#include "messages/translation.h"
#include "platform/letter_case.h"
#include "platform/pending_removals.h"
#include "platform/platform.h"
#include "platform/stop_codes.h"

namespace trakmer::platform {

namespace {

// Every access that others may share: a file that the simulator has open is
// read all the same, and an open that conflicts with theirs fails as in use.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The attributes that a replacement takes over from the file it replaces.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

HANDLE handleOf(FileHandle file) { return reinterpret_cast<HANDLE>(file); }
FileHandle fileOf(HANDLE handle) { return reinterpret_cast<FileHandle>(handle); }

// `text` in code page `page`; characters that it lacks become "?", never a
// look-alike letter, so that a name cannot silently turn into another.
std::string inCodePage(std::wstring_view text, UINT page) {
  if (text.empty()) return "";
  const DWORD flags = page == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
  const int size = static_cast<int>(text.size());
  const int length =
      WideCharToMultiByte(page, flags, text.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return "";
  std::string bytes(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(page, flags, text.data(), size, bytes.data(), length, nullptr, nullptr);
  return bytes;
}

// The bytes `text` of code page `page` in Unicode.
std::wstring fromCodePage(std::string_view text, UINT page) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(page, 0, text.data(), size, nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(page, 0, text.data(), size, wide.data(), length);
  return wide;
}

bool plainAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

bool isConsole(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

// The system's words for error `err` on one line, in the language of the
// messages where Windows has them in it, else in its own: FormatMessage ends
// its text with a period and a line end, which the one-line message must not
// have. They are given in the ANSI code page, as every text of the program is.
std::string systemWords(DWORD err) {
  wchar_t text[512];
  const DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
  const DWORD language = messageLanguage() == Language::polish
                             ? MAKELANGID(LANG_POLISH, SUBLANG_DEFAULT)
                             : MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
  DWORD size = FormatMessageW(flags, nullptr, err, language, text, std::size(text), nullptr);
  if (size == 0) size = FormatMessageW(flags, nullptr, err, 0, text, std::size(text), nullptr);
  std::string words = inCodePage(std::wstring_view(text, size), CP_ACP);
  if (words.empty()) return tr("Windows error %d", err);
  for (char& c : words) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  while (!words.empty() && words.back() == ' ') words.pop_back();
  if (!words.empty() && words.back() == '.') words.pop_back();
  return words;
}

bool isInUse(DWORD err) { return err == ERROR_SHARING_VIOLATION || err == ERROR_LOCK_VIOLATION; }

int codeFor(DWORD err, bool writing) {
  if (isInUse(err)) return kAccessDenied;
  if (err == ERROR_DISK_FULL || err == ERROR_HANDLE_DISK_FULL) return kDiskWriteError;
  // The reader of a pipe has gone: a write that did not complete.
  if (writing && (err == ERROR_BROKEN_PIPE || err == ERROR_NO_DATA)) return kDiskWriteError;
  // File not found 2, path not found 3, access denied 5 and every other
  // number are the system's own, as DOS gave them.
  if (err > 0 && err < 1000) return static_cast<int>(err);
  return writing ? kDiskWriteError : kDiskReadError;
}

// Fills `error` for Win32 error `err`.
void fail(SystemError& error, DWORD err, bool writing) {
  error.code = codeFor(err, writing);
  error.reason = systemWords(err);
  if (isInUse(err))
    error.reason +=
        " (" + tr("the file is open in another program: close it there and run trakmer again") +
        ")";
}

void failWithLastError(SystemError& error, bool writing) { fail(error, GetLastError(), writing); }

// cmd's rule that makes \" a quote inside a word: a folder typed "C:\Gry\"
// takes its closing quote and the rest of the line into the name.
std::string quoteHint() {
  return " (" +
         tr("in a Command Prompt a \\ right before a quote, as in \"C:\\Gry\\\", puts the quote "
            "into the name, and the rest of the line becomes part of it: write \"C:\\Gry\" or "
            "\"C:\\Gry\\\\\"") +
         ")";
}

// How to make the read-only file `path` writable again.
std::string readOnlyHint(const std::string& path) {
  return " (" +
         tr("the file has the attribute Read-only: clear it with the command attrib -r %s or in "
            "the file's Properties",
            shellWord(path)) +
         ")";
}

// cmd reads a .bat file in the console's code page, while editors save it in
// the code page of Windows or in UTF-8: a name with Polish letters then
// comes out as other letters, and is not found.
std::string batchCodePageHint(const std::string& name) {
  const UINT console = GetConsoleCP() != 0 ? GetConsoleCP() : GetOEMCP();
  if (plainAscii(name) || console == GetACP()) return "";
  return " (" +
         tr("a name from a .bat file? cmd reads it in the console's code page, %d, not in the one "
            "it was saved in: begin it with the line chcp %d >NUL and save it as ANSI",
            console, GetACP()) +
         ")";
}

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// True for a name that Windows takes for a device in every folder.
bool isDeviceName(std::string_view name) {
  for (std::string_view device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
    if (sameIgnoringCase(name, device)) return true;
  }
  return name.size() == 4 && name[3] >= '1' && name[3] <= '9' &&
         (sameIgnoringCase(name.substr(0, 3), "COM") || sameIgnoringCase(name.substr(0, 3), "LPT"));
}

// Where the file's own name begins in `path`: after its last slash or
// backslash, or after the drive of "C:name"; a ':' elsewhere belongs to it.
std::size_t fileNameAt(std::string_view path) {
  std::size_t start = path.size() >= 2 && path[1] == ':' && isAsciiLetter(path[0]) ? 2 : 0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path[i] == '/' || path[i] == '\\') {
      start = i + 1;
    } else if (IsDBCSLeadByte(static_cast<BYTE>(path[i]))) {
      ++i;
    }
  }
  return start;
}

// Why the characters of `path` are no name that Windows keeps, or "".
std::string forbiddenCharacter(std::string_view path) {
  const std::size_t fileAt = fileNameAt(path);
  for (std::size_t i = 0; i < path.size(); ++i) {
    const auto c = static_cast<unsigned char>(path[i]);
    if (IsDBCSLeadByte(c)) {
      ++i;
    } else if (c > 0 && c < 0x20) {
      return tr("a control character (code %d) is not allowed in the names of Windows' files", c);
    } else if (c != 0 &&
               std::string_view("*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos) {
      return tr("the character %s is not allowed in the names of Windows' files",
                std::string(1, static_cast<char>(c))) +
             (c == '"' ? quoteHint() : "");
    } else if (c == ':' && !(i == 1 && isAsciiLetter(path[0]))) {
      // "Trasa: nowa.dat" is the stream " nowa.dat" of a file "Trasa".
      if (i > fileAt)
        return tr(
            "a colon: Windows would write the file into a hidden stream of data of the file "
            "%s, where nobody finds it",
            path.substr(fileAt, i - fileAt));
      return tr(
          "a colon other than that of a drive (as in C:) is not allowed in the names of "
          "Windows' files");
    }
  }
  return "";
}

// The directory part of `path` with its separator ("dir\", "C:"), or "" for
// a name in the current directory.
std::string directoryPrefix(const std::string& path) {
  return path.substr(0, lastNamePartAt(path));
}

// The name of the file that `file` is, as the system keeps it: links followed
// and letter case as on disk, so that a replacement keeps that name.
bool finalName(HANDLE file, std::string& name) {
  // A name longer than MAX_PATH, where long names are enabled, is asked for again.
  std::string text(MAX_PATH + 8, '\0');
  DWORD size = 0;
  for (int attempt = 0; attempt < 2; ++attempt) {
    size = GetFinalPathNameByHandleA(file, text.data(), static_cast<DWORD>(text.size()),
                                     FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (size < text.size()) break;
    text.resize(size + 1);
  }
  if (size == 0 || size >= text.size()) return false;
  std::string_view full(text.data(), size);
  // "\\?\C:\dir\name" and "\\?\UNC\server\share\name" in their usual forms.
  if (full.starts_with("\\\\?\\UNC\\")) {
    name = "\\\\" + std::string(full.substr(8));
  } else if (full.starts_with("\\\\?\\")) {
    name = full.substr(4);
  } else {
    name = full;
  }
  return true;
}

// True when another program has `path` open: whatever it shares, a file
// open elsewhere cannot be replaced. Asked only once this program has closed
// the file itself.
bool heldByAnotherProgram(const std::string& path) {
  const HANDLE probe =
      CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (probe != INVALID_HANDLE_VALUE) {
    CloseHandle(probe);
    return false;
  }
  return isInUse(GetLastError());
}

// A name for a temporary file that no other run picks at the same moment.
std::string temporaryName(const std::string& directory, const char* prefix, unsigned attempt) {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  std::uint64_t x = (std::uint64_t{GetCurrentProcessId()} << 32) ^
                    static_cast<std::uint64_t>(now.QuadPart) ^ (std::uint64_t{attempt} << 48);
  x = (x ^ (x >> 31)) * 0x9E3779B97F4A7C15ull;
  std::string name = directory + prefix;
  for (int i = 0; i < 6; ++i, x >>= 5) name += "abcdefghijklmnopqrstuvwxyz012345"[x & 31];
  return name;
}

// Creates a new empty file in `directory` (ending in a separator, or empty)
// whose name begins with `prefix`. The file is opened so that an interrupt can
// delete it while it is still being written.
FileHandle makeTemporary(const std::string& directory, const char* prefix, DWORD attributes,
                         std::string& name, SystemError& error) {
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    name = temporaryName(directory, prefix, attempt);
    const HANDLE file =
        CreateFileA(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                    CREATE_NEW, attributes, nullptr);
    if (file != INVALID_HANDLE_VALUE) return fileOf(file);
    const DWORD err = GetLastError();
    if (err != ERROR_FILE_EXISTS && err != ERROR_ALREADY_EXISTS) {
      fail(error, err, true);
      return kNoFile;
    }
  }
  fail(error, ERROR_FILE_EXISTS, true);
  return kNoFile;
}

// What is typed at the console, in the ANSI code page. Read as Unicode, so
// that it does not matter which code page the console has (852, or 65001
// after "chcp 65001"), and converted as names are.
class TypedInput final : public std::streambuf {
 public:
  explicit TypedInput(HANDLE console) : console_(console) {}

 protected:
  int_type underflow() override {
    while (gptr() == egptr()) {
      if (!readLine()) return traits_type::eof();
    }
    return traits_type::to_int_type(*gptr());
  }

 private:
  // Reads what the console gives (a line, in its line mode) into the buffer;
  // false at the end of the input.
  bool readLine() {
    wchar_t text[1024];
    const DWORD kept = halfCharacter_ != 0 ? 1 : 0;
    if (kept != 0) text[0] = std::exchange(halfCharacter_, 0);
    DWORD got = 0;
    if (!ReadConsoleW(console_, text + kept, static_cast<DWORD>(std::size(text)) - kept, &got,
                      nullptr))
      throw std::ios_base::failure("standard input: read failed");
    // A line that begins with Ctrl-Z ends the input, as a plain read of the console has it.
    if (got == 0 || (kept == 0 && text[0] == 0x1A)) return false;
    DWORD size = kept + got;
    // The first half of a character beyond U+FFFF waits for its second half.
    if (IS_HIGH_SURROGATE(text[size - 1])) halfCharacter_ = text[--size];
    bytes_ = inCodePage(std::wstring_view(text, size), CP_ACP);
    setg(bytes_.data(), bytes_.data(), bytes_.data() + bytes_.size());
    return true;
  }

  HANDLE console_;
  std::string bytes_;
  wchar_t halfCharacter_ = 0;
};

// How many of the bytes `text` of code page `page` are whole characters: a
// character of two bytes (a double-byte code page) or of up to four (UTF-8)
// that the end cuts waits for the rest.
std::size_t wholeCharacters(std::string_view text, UINT page) {
  if (page == CP_UTF8) {
    std::size_t start = text.size();
    while (start > 0 && text.size() - start < 3 && (text[start - 1] & 0xC0) == 0x80) --start;
    if (start == 0) return text.size();
    const auto lead = static_cast<unsigned char>(text[start - 1]);
    const std::size_t size = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return text.size() - (start - 1) < size ? start - 1 : text.size();
  }
  CPINFO info;
  if (!GetCPInfo(page, &info) || info.MaxCharSize < 2) return text.size();
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t size = IsDBCSLeadByteEx(page, static_cast<BYTE>(text[i])) ? 2 : 1;
    if (i + size > text.size()) return i;
    i += size;
  }
  return text.size();
}

// Writes `text` (the ANSI code page) to the console `console` in Unicode.
bool writeToConsole(HANDLE console, std::string_view text) {
  const std::wstring wide = fromCodePage(text, CP_ACP);
  for (std::size_t done = 0; done < wide.size();) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 8192));
    DWORD written = 0;
    if (!WriteConsoleW(console, wide.data() + done, chunk, &written, nullptr) || written == 0)
      return false;
    done += written;
  }
  return true;
}

// Writes `text` where `handle` leads: through the console's Unicode output
// when it is one, else as the bytes they are.
void writeShown(HANDLE handle, std::string_view text) {
  if (text.empty()) return;
  if (isConsole(handle)) {
    writeToConsole(handle, text);
    return;
  }
  DWORD written = 0;
  WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

// What the program writes to a console, held until it is flushed or the
// buffer fills, then shown in Unicode.
class ConsoleText final : public std::streambuf {
 public:
  explicit ConsoleText(HANDLE console) : console_(console) { setp(room_, room_ + sizeof room_); }

 protected:
  int_type overflow(int_type c) override {
    if (!writeOut()) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
  }
  int sync() override { return writeOut() ? 0 : -1; }

 private:
  // Writes the whole characters held; the start of a cut one stays.
  bool writeOut() {
    const std::string_view held(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    const std::size_t whole = wholeCharacters(held, GetACP());
    const bool written = writeToConsole(console_, held.substr(0, whole));
    const std::size_t rest = held.size() - whole;
    std::memmove(room_, held.data() + whole, rest);
    setp(room_, room_ + sizeof room_);
    pbump(static_cast<int>(rest));
    return written;
  }

  HANDLE console_;
  char room_[4096];
};

PendingRemoval pendingRemovals[2];
InterruptLines interruptLines;
// Taken by an InterruptHold and by the interrupt handler, which never gives it back.
SRWLOCK interruptLock = SRWLOCK_INIT;

// Runs on a thread of its own that the system starts for the event.
BOOL WINAPI onConsoleEvent(DWORD) {
  AcquireSRWLockExclusive(&interruptLock);
  // A file still open in this process goes once the process ends: it was opened to allow that.
  const std::string_view message =
      removePending(pendingRemovals, interruptLines, [](const char* name) { DeleteFileA(name); });
  writeShown(GetStdHandle(STD_ERROR_HANDLE), message);
  writeShown(GetStdHandle(STD_OUTPUT_HANDLE), interruptOutput(interruptLines));
  // Not ExitProcess: the main thread stops where it is, no cleanup of the
  // libraries runs behind its back.
  TerminateProcess(GetCurrentProcess(), STATUS_CONTROL_C_EXIT);
  return TRUE;
}

}  // namespace

FileHandle openForReading(const std::string& path, SystemError& error) {
  // A directory cannot be opened this way: access denied, as DOS says.
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    failWithLastError(error, false);
    return kNoFile;
  }
  const DWORD type = GetFileType(file);
  if (type != FILE_TYPE_DISK) {
    // CON waits for the keyboard, a pipe for its writer: no pack file is one.
    CloseHandle(file);
    error.code = kAccessDenied;
    error.reason = type == FILE_TYPE_PIPE   ? tr("not a regular file, but a pipe")
                   : type == FILE_TYPE_CHAR ? tr("not a regular file, but a device")
                                            : tr("not a regular file");
    return kNoFile;
  }
  return fileOf(file);
}

FileHandle createForWriting(const std::string& path, SystemError& error) {
  // An existing file is opened and emptied rather than created anew: that
  // keeps its attributes and works for devices, where creating does not.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_NOT_FOUND)
    file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    failWithLastError(error, true);
    return kNoFile;
  }
  if (GetFileType(file) == FILE_TYPE_DISK && !SetEndOfFile(file)) {
    failWithLastError(error, true);
    CloseHandle(file);
    return kNoFile;
  }
  return fileOf(file);
}

FileHandle openOwnStream(const std::string&, SystemError& error) {
  // Windows has no names for a process's own streams; CON and NUL are devices.
  error = SystemError{};
  return kNoFile;
}

bool namesOwnStream(const std::string&) { return false; }

std::string pipeInPlaceOf(const std::string&) { return ""; }

std::int64_t readFile(FileHandle file, char* bytes, std::size_t size, SystemError& error) {
  DWORD got = 0;
  const DWORD wanted = size < (1u << 30) ? static_cast<DWORD>(size) : (1u << 30);
  if (ReadFile(handleOf(file), bytes, wanted, &got, nullptr)) return got;
  const DWORD err = GetLastError();
  if (err == ERROR_HANDLE_EOF || err == ERROR_BROKEN_PIPE) return 0;
  fail(error, err, false);
  return -1;
}

bool writeFile(FileHandle file, const char* bytes, std::size_t size, SystemError& error) {
  std::size_t done = 0;
  while (done < size) {
    const std::size_t rest = size - done;
    const DWORD chunk = rest < (1u << 30) ? static_cast<DWORD>(rest) : (1u << 30);
    DWORD put = 0;
    if (!WriteFile(handleOf(file), bytes + done, chunk, &put, nullptr)) {
      failWithLastError(error, true);
      return false;
    }
    if (put == 0) {
      fail(error, ERROR_DISK_FULL, true);
      return false;
    }
    done += put;
  }
  return true;
}

std::int64_t readFileAt(FileHandle file, std::int64_t offset, char* bytes, std::size_t size,
                        SystemError& error) {
  // On a handle opened for plain reading, the place of an OVERLAPPED read is
  // where it reads, and the read waits for its bytes.
  OVERLAPPED at = {};
  at.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(offset));
  at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
  DWORD got = 0;
  const DWORD wanted = size < (1u << 30) ? static_cast<DWORD>(size) : (1u << 30);
  if (ReadFile(handleOf(file), bytes, wanted, &got, &at)) return got;
  const DWORD err = GetLastError();
  if (err == ERROR_HANDLE_EOF) return 0;
  fail(error, err, false);
  return -1;
}

bool stateOfFile(FileHandle file, FileState& state) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(handleOf(file), &info)) return false;
  state.identity = {info.dwVolumeSerialNumber,
                    (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
  state.size =
      static_cast<std::int64_t>((std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow);
  state.modified =
      static_cast<std::int64_t>((std::uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32) |
                                info.ftLastWriteTime.dwLowDateTime);
  return true;
}

bool closeFile(FileHandle file, SystemError& error) {
  if (CloseHandle(handleOf(file))) return true;
  failWithLastError(error, true);
  return false;
}

bool inspectWriteTarget(const std::string& path, WriteTarget& target, SystemError& error) {
  target = WriteTarget{};
  target.path = path;
  // Opened only to look at it: files, directories and devices alike.
  const HANDLE file = CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD err = GetLastError();
    if (err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND) return true;  // a new file
    fail(error, err, true);
    return false;
  }
  if (GetFileType(file) != FILE_TYPE_DISK) {
    CloseHandle(file);
    target.kind = WriteTarget::Kind::other;  // NUL, CON, a pipe: written directly
    return true;
  }
  BY_HANDLE_FILE_INFORMATION info;
  const bool known = GetFileInformationByHandle(file, &info) != 0;
  if (known && !finalName(file, target.path)) target.path = path;  // then the name as given
  if (!known) failWithLastError(error, true);
  CloseHandle(file);
  if (!known) return false;
  // A plain write is refused on a directory and on a read-only file (the
  // attribute is how people keep a route); checked here because not every
  // system that runs this program enforces the attribute for every user.
  if ((info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
    fail(error, ERROR_ACCESS_DENIED, true);
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) error.reason += readOnlyHint(path);
    return false;
  }
  // The simulator may have the route open: then it can be neither written nor
  // replaced, and the run stops before anything is written, not at the end.
  const HANDLE probe = CreateFileA(target.path.c_str(), GENERIC_WRITE | DELETE, kShareAll, nullptr,
                                   OPEN_EXISTING, 0, nullptr);
  if (probe == INVALID_HANDLE_VALUE) {
    const DWORD err = GetLastError();
    fail(error, err, true);
    // Without the attribute and unopened elsewhere, the file's rights refuse it.
    error.byRights = err == ERROR_ACCESS_DENIED || err == ERROR_WRITE_PROTECT;
    return false;
  }
  CloseHandle(probe);
  target.kind = WriteTarget::Kind::regular;
  target.writable = true;
  target.permissions = info.dwFileAttributes & kKeptAttributes;
  return true;
}

FileHandle createTemporaryBeside(const std::string& target, std::string& name, SystemError& error) {
  return makeTemporary(directoryPrefix(target), ".trakmer-", FILE_ATTRIBUTE_HIDDEN, name, error);
}

FileHandle createTemporaryElsewhere(std::string& name, SystemError& error) {
  char directory[MAX_PATH + 1];
  const DWORD size = GetTempPathA(sizeof directory, directory);
  if (size == 0 || size > MAX_PATH) {
    failWithLastError(error, true);
    return kNoFile;
  }
  const FileHandle file =
      makeTemporary(std::string(directory, size), "trakmer-", FILE_ATTRIBUTE_NORMAL, name, error);
  if (file == kNoFile) name.assign(directory, size);
  return file;
}

bool isAccessDenied(const SystemError& error) { return error.code == kAccessDenied; }

bool giveRightsOf(const WriteTarget& target, FileHandle file, SystemError& error) {
  // The temporary file was made hidden; the route must not stay so.
  FILE_BASIC_INFO info = {};  // times of 0 stay as they are
  info.FileAttributes =
      target.kind == WriteTarget::Kind::regular ? target.permissions : FILE_ATTRIBUTE_NORMAL;
  if (info.FileAttributes == 0) info.FileAttributes = FILE_ATTRIBUTE_NORMAL;
  if (SetFileInformationByHandle(handleOf(file), FileBasicInfo, &info, sizeof info)) return true;
  failWithLastError(error, true);
  return false;
}

bool moveOver(const std::string& from, const std::string& to, SystemError& error) {
  if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  const DWORD err = GetLastError();
  // A file opened since the run began refuses to be replaced with plain "access denied".
  fail(error,
       err == ERROR_ACCESS_DENIED && heldByAnotherProgram(to) ? ERROR_SHARING_VIOLATION : err,
       true);
  return false;
}

bool removeFile(const std::string& path) { return DeleteFileA(path.c_str()) != 0; }

std::vector<std::string> namesIgnoringCase(const std::string&) {
  return {};  // Windows finds a name whatever its letter case itself
}

std::vector<std::string> namesInOtherEncodings(const std::string& path) {
  const std::size_t at = lastNamePartAt(path);
  const std::string_view name = std::string_view(path).substr(at);
  if (plainAscii(name)) return {};
  // Letters written in UTF-8, as an editor of another system saves them.
  const std::wstring letters = fromCodePage(name, CP_UTF8);
  if (letters.empty() || inCodePage(letters, CP_UTF8) != name) return {};
  const std::string bytes = inCodePage(letters, CP_ACP);
  if (bytes.empty() || bytes == name || fromCodePage(bytes, CP_ACP) != letters) return {};
  return {path.substr(0, at) + bytes};
}

bool identifyFile(const std::string& path, FileIdentity& identity) {
  // No access asked for: enough to tell the file, even one that another program holds.
  const HANDLE file = CreateFileA(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info;
  const bool known = GetFileInformationByHandle(file, &info) != 0;
  CloseHandle(file);
  if (!known) return false;
  identity = {info.dwVolumeSerialNumber,
              (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
  return true;
}

std::size_t lastNamePartAt(const std::string& path) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const char c = path[i];
    if (c == '/' || c == '\\' || c == ':') {
      start = i + 1;
    } else if (IsDBCSLeadByte(static_cast<BYTE>(c))) {
      ++i;  // the second byte of a double-byte character may look like a backslash
    }
  }
  return start;
}

bool isRegularFile(const std::string& path) {
  const HANDLE file = CreateFileA(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info;
  const bool regular = GetFileType(file) == FILE_TYPE_DISK &&
                       GetFileInformationByHandle(file, &info) &&
                       (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
  CloseHandle(file);
  return regular;
}

bool changeDirectory(const std::string& path, SystemError& error) {
  if (SetCurrentDirectoryA(path.c_str())) return true;
  const DWORD err = GetLastError();
  fail(error, err, false);
  // A file or a name that leads nowhere is no directory.
  const bool missing = err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND;
  if (missing || err == ERROR_DIRECTORY || err == ERROR_INVALID_NAME ||
      err == ERROR_FILENAME_EXCED_RANGE)
    error.code = ERROR_PATH_NOT_FOUND;
  if (path.find('"') != std::string::npos) {
    error.reason += quoteHint();
  } else if (missing) {
    error.reason += batchCodePageHint(path);
  }
  return false;
}

bool entryOf(const std::string& path, DirectoryEntry& entry) {
  const std::size_t start = lastNamePartAt(path);
  entry.name = path.substr(start);
  // Windows drops dots and blanks at the end of a name: "moduly.dat." is moduly.dat.
  while (!entry.name.empty() && (entry.name.back() == '.' || entry.name.back() == ' '))
    entry.name.pop_back();
  if (entry.name.empty()) return false;
  std::string directory;
  if (start == 0) {
    directory = ".";
  } else if (path[start - 1] == ':') {
    directory = path.substr(0, start) + ".";  // "C:name": the current directory of C:
  } else if (start == 1 || (start == 3 && path[1] == ':')) {
    directory = path.substr(0, start);  // the root, "\" or "C:\"
  } else {
    directory = path.substr(0, start - 1);
  }
  return identifyFile(directory, entry.directory);
}

bool nameTooLong(const std::string& path) {
  // Beyond MAX_PATH a name still works where long paths are switched on (the
  // manifest asks for them): only what no Windows takes counts here.
  if (path.size() >= 32767) return true;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t cut = std::min(path.find_first_of("/\\", start), path.size());
    if (cut - start > 255) return true;
    start = cut + 1;
  }
  return false;
}

std::string nameNotKeptAsTyped(const std::string& path) {
  std::string_view name = path;
  if (name.starts_with("\\\\.\\")) return "";  // a device by its own name
  // The prefix that switches off the dropping of dots and blanks and the devices.
  const bool taken = name.starts_with("\\\\?\\");
  if (taken) name.remove_prefix(4);
  if (std::string why = forbiddenCharacter(name); !why.empty()) return why;
  const std::string_view file = name.substr(fileNameAt(name));
  if (taken || file.empty() || file == "." || file == "..") return "";
  if (file.back() == '.' || file.back() == ' ') {
    const std::size_t kept = file.find_last_not_of(". ");
    return kept == std::string_view::npos
               ? tr("Windows removes dots and blanks from the end of a file's name")
               : tr("Windows removes dots and blanks from the end of a file's name: the file "
                    "would be called %s",
                    file.substr(0, kept + 1));
  }
  std::string_view device = file.substr(0, file.find('.'));
  while (!device.empty() && device.back() == ' ') device.remove_suffix(1);
  const bool writtenDirectly =
      device == file && (sameIgnoringCase(file, "NUL") || sameIgnoringCase(file, "CON"));
  if (!isDeviceName(device) || writtenDirectly) return "";
  return tr("%s is the name of a device on Windows, not of a file, with an extension too", device);
}

std::string currentDirectory() {
  const DWORD size = GetCurrentDirectoryA(0, nullptr);
  if (size == 0) return "";
  std::string name(size, '\0');
  const DWORD length = GetCurrentDirectoryA(size, name.data());
  if (length == 0 || length >= size) return "";
  name.resize(length);
  return name;
}

std::string folderOf(const std::string& path) {
  char full[MAX_PATH * 4];
  const DWORD size = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
  if (size == 0 || size >= sizeof full) return currentDirectory();
  std::string folder(full, lastNamePartAt(std::string(full, size)));
  // "C:\" and "\\server\share\" keep their backslash, "C:\Gry\" loses it.
  if (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/') &&
      !folder.starts_with("\\\\"))
    folder.pop_back();
  return folder;
}

std::vector<std::string> foldersIn(const std::string& directory) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA entry;
  const HANDLE search = FindFirstFileA(pathInDirectory(directory, "*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string_view name = entry.cFileName;
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && name != "." && name != "..")
      names.emplace_back(name);
  } while (FindNextFileA(search, &entry));
  FindClose(search);
  std::sort(names.begin(), names.end());
  return names;
}

bool insideArchive(const std::string& directory) {
  std::size_t start = 0;
  while (start <= directory.size()) {
    const std::size_t cut = std::min(directory.find_first_of("/\\", start), directory.size());
    const std::string_view part = std::string_view(directory).substr(start, cut - start);
    if ((part.size() > 4 && sameIgnoringCase(part.substr(part.size() - 4), ".zip")) ||
        part.starts_with("7zO") || part.starts_with("Rar$"))
      return true;
    start = cut + 1;
  }
  return false;
}

std::string textAsUtf8(std::string_view text) {
  if (plainAscii(text)) return std::string(text);
  return inCodePage(fromCodePage(text, CP_ACP), CP_UTF8);
}

std::string textFromUtf8(std::string_view text) {
  if (plainAscii(text)) return std::string(text);
  return inCodePage(fromCodePage(text, CP_UTF8), CP_ACP);
}

std::string interfaceLanguage() {
  char name[16];
  const LCID locale = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
  if (GetLocaleInfoA(locale, LOCALE_SISO639LANGNAME, name, sizeof name) <= 0) return "";
  return name;
}

StandardInput::StandardInput() : stream_(std::cin.rdbuf()) {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  if (!isConsole(input)) return;
  converter_ = std::make_unique<TypedInput>(input);
  stream_.rdbuf(converter_.get());
}

StandardInput::~StandardInput() = default;

StandardOutput::StandardOutput(StandardStream stream)
    : stream_(stream == StandardStream::error ? std::cerr.rdbuf() : std::cout.rdbuf()) {
  const HANDLE handle =
      GetStdHandle(stream == StandardStream::error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
  if (!isConsole(handle)) return;
  converter_ = std::make_unique<ConsoleText>(handle);
  stream_.rdbuf(converter_.get());
}

StandardOutput::~StandardOutput() { stream_.flush(); }

bool aloneInConsoleWindow() {
  DWORD processes[2];
  return GetConsoleProcessList(processes, 2) == 1 && GetConsoleWindow() != nullptr &&
         isConsole(GetStdHandle(STD_INPUT_HANDLE)) && isConsole(GetStdHandle(STD_OUTPUT_HANDLE));
}

std::size_t consoleWidth() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info) || info.dwSize.X <= 0)
    return 0;
  return static_cast<std::size_t>(info.dwSize.X);
}

void titleConsoleWindow(const std::string& title) { SetConsoleTitleA(title.c_str()); }

void waitForEnter() {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  if (!isConsole(input)) return;
  FlushConsoleInputBuffer(input);
  wchar_t text[256];
  DWORD got = 0;
  while (ReadConsoleW(input, text, static_cast<DWORD>(std::size(text)), &got, nullptr) && got > 0) {
    if (std::wstring_view(text, got).find_first_of(L"\r\n") != std::wstring_view::npos) return;
  }
}

void prepareConsole() {
  // Binary mode: the program writes its own CR LF, which text mode would make
  // CR CR LF, and reads the answers' line ends itself.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

void installInterruptHandling() {
  storeInterrupted(interruptLines);
  // Ctrl-C is taken also where the program was started with it switched off
  // (a new process group), as Ctrl-Break always is.
  SetConsoleCtrlHandler(nullptr, FALSE);
  SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

void showOnInterrupt(const std::string& line) { storeOutput(interruptLines, line); }

void outputMidLine(bool midLine) { interruptLines.outputMidLine = midLine; }

void noteOnInterrupt(const std::string& note) { storeNote(interruptLines, note); }

int removeOnInterrupt(const std::string& temporary, const std::string& target) {
  return takeRemovalSlot(pendingRemovals, temporary, target);
}

void releaseOnInterrupt(int slot) { giveBackRemovalSlot(pendingRemovals, slot); }

std::string pathInDirectory(const std::string& directory, const std::string& name) {
  const bool fromRoot =
      name.starts_with('/') || name.starts_with('\\') || (name.size() >= 2 && name[1] == ':');
  if (directory.empty() || fromRoot) return name;
  const char last = directory.back();
  return directory + (last == '/' || last == '\\' || last == ':' ? "" : "\\") + name;
}

std::string shellWord(const std::string& text) {
  // cmd takes a word apart at blanks and at its own operators; a name holds no '"'.
  const bool plain = !text.empty() && text.find_first_of(" \t&|<>^%!()\",;=") == std::string::npos;
  return plain ? text : "\"" + text + "\"";
}

bool isTerminal(StandardStream stream) {
  const DWORD which = stream == StandardStream::input    ? STD_INPUT_HANDLE
                      : stream == StandardStream::output ? STD_OUTPUT_HANDLE
                                                         : STD_ERROR_HANDLE;
  // Only a console has a console mode; a file, a pipe or NUL has none.
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(which), &mode) != 0;
}

InterruptHold::InterruptHold() { AcquireSRWLockExclusive(&interruptLock); }

InterruptHold::~InterruptHold() { ReleaseSRWLockExclusive(&interruptLock); }

}  // namespace trakmer::platform

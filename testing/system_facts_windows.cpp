// What the tests need to know of Windows.
#include <windows.h>

#include "testing/system_facts.h"

namespace trakmer::platform {

namespace {

// FormatMessage's text for `err` in `language` where Windows has it, in the
// ANSI code page, on one line and without its closing period: as the program
// gives it.
std::string words(DWORD err, Language language) {
  wchar_t text[512];
  const DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
  const DWORD wanted = language == Language::polish ? MAKELANGID(LANG_POLISH, SUBLANG_DEFAULT)
                                                    : MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
  DWORD size = FormatMessageW(flags, nullptr, err, wanted, text, 512, nullptr);
  if (size == 0) size = FormatMessageW(flags, nullptr, err, 0, text, 512, nullptr);
  char bytes[2048];
  int length = WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(size), bytes, sizeof bytes,
                                   nullptr, nullptr);
  while (length > 0 &&
         (bytes[length - 1] == '\n' || bytes[length - 1] == '\r' || bytes[length - 1] == ' '))
    --length;
  if (length > 0 && bytes[length - 1] == '.') --length;
  return std::string(bytes, static_cast<std::size_t>(length > 0 ? length : 0));
}

}  // namespace

std::string noSuchFileWords(Language language) { return words(ERROR_FILE_NOT_FOUND, language); }

std::string pathNotFoundWords(Language language) { return words(ERROR_PATH_NOT_FOUND, language); }

std::string directoryWords(Language language) { return words(ERROR_ACCESS_DENIED, language); }

std::string notADirectoryWords(Language language) { return words(ERROR_DIRECTORY, language); }

std::string nameTooLongWords(Language language) {
  return words(ERROR_FILENAME_EXCED_RANGE, language);
}

std::string accessDeniedWords(Language language) { return words(ERROR_ACCESS_DENIED, language); }

std::string alwaysFullDevice() {
  // Windows has no such device; wine shows Linux's /dev/full on its drive Z:.
  const HANDLE device =
      CreateFileA("Z:\\dev\\full", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  OPEN_EXISTING, 0, nullptr);
  if (device == INVALID_HANDLE_VALUE) return "";
  const bool isDevice = GetFileType(device) == FILE_TYPE_CHAR;
  CloseHandle(device);
  return isDevice ? "Z:\\dev\\full" : "";
}

std::string nullDevice() { return "NUL"; }

std::string endlessDevice() { return ""; }  // Windows has none

int doubleSlashStopCode() { return 3; }  // a network name without its server

}  // namespace trakmer::platform

// The tests' files and folders on Windows, through the system's calls for
// names in its code page.
#include <windows.h>

#include <random>
#include <string_view>

#include "testing/system_files.h"

namespace trakmer::platform {

std::string makePrivateTemporaryFolder(const std::string& prefix) {
  char base[MAX_PATH + 1];
  const DWORD size = GetTempPathA(sizeof base, base);
  if (size == 0 || size > MAX_PATH) return "";
  std::random_device seed;
  std::mt19937_64 draw(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    // GetTempPathA ends the folder with a backslash. A new folder is private
    // to its maker under the user's folder for temporary files.
    const std::string name = std::string(base, size) + prefix + std::to_string(draw() % 1000000000);
    if (CreateDirectoryA(name.c_str(), nullptr)) return name;
    if (GetLastError() != ERROR_ALREADY_EXISTS) return "";
  }
  return "";
}

std::vector<std::string> entriesOf(const std::string& path) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA((path + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string_view name = found.cFileName;
    if (name != "." && name != "..") names.emplace_back(name);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return names;
}

bool entryExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void removeTree(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  // A read-only entry is made writable first, as deleting it needs.
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0)
    SetFileAttributesA(path.c_str(), attributes & ~DWORD{FILE_ATTRIBUTE_READONLY});
  const bool folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  const bool link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  if (folder && !link) {
    for (const std::string& name : entriesOf(path)) removeTree(path + "\\" + name);
  }
  if (folder) {
    RemoveDirectoryA(path.c_str());
  } else {
    DeleteFileA(path.c_str());
  }
}

bool putSocket(const std::string&) { return false; }

}  // namespace trakmer::platform

// The tests' files and folders on Linux.
#include <dirent.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "testing/system_files.h"

namespace trakmer::platform {

std::string makePrivateTemporaryFolder(const std::string& prefix) {
  const char* const base = std::getenv("TMPDIR");
  // An unset or empty TMPDIR falls back to /tmp. mkdtemp overwrites the six X's in place, so
  // `name` then holds the folder's real name.
  std::string name =
      std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/" + prefix + "XXXXXX";
  // mkdtemp makes it with the rights 0700.
  return mkdtemp(name.data()) != nullptr ? name : "";
}

std::vector<std::string> entriesOf(const std::string& path) {
  std::vector<std::string> names;
  DIR* dir = opendir(path.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    // Were these two kept, removeTree would descend into the same folder again and into its
    // parent.
    if (name != "." && name != "..") names.emplace_back(name);
  }
  closedir(dir);
  return names;
}

bool entryExists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

void removeTree(const std::string& path) {
  struct stat info;
  if (lstat(path.c_str(), &info) != 0) return;
  // lstat reports a link to a folder as a link, so it goes to unlink below and its target stays
  // untouched.
  if (S_ISDIR(info.st_mode)) {
    // A folder without the rights to list or empty it gets them first.
    chmod(path.c_str(), info.st_mode | S_IRWXU);
    // entriesOf has closed the folder before the first removal, so no listing is open while
    // entries vanish.
    for (const std::string& name : entriesOf(path)) removeTree(path + "/" + name);
    rmdir(path.c_str());
    return;
  }
  unlink(path.c_str());
}

bool putSocket(const std::string& path) {
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  // The closing null needs room too: with Linux's 108 bytes, 107 characters fit and 108 are
  // refused.
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  const bool bound =
      fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  // Closing leaves the bound name in the file system.
  if (fd >= 0) close(fd);
  return bound;
}

}  // namespace trakmer::platform

/*
 * Turns a failed system call into a RunTimeStop, which holds a code, the place in the program and
 * a detail text, and formats such a stop as a message. The throwing functions fill the stop;
 * stopCodeForError picks its code from errno and, for a missing file, from a look at the
 * directory.
 */
#include "routeline/run_time_stop.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace trakmer {

std::string stopMessage(const RunTimeStop& stop) {
  char text[64];
  // The remainder keeps the code to three digits: code 5 is shown as 005.
  std::snprintf(text, sizeof text, "Runtime error %03d at %04X:%04X.\r\n", stop.code % 1000,
                stop.place.unit, stop.place.operation);
  return text;
}

namespace {

// True when the directory that would hold `path` does not exist.
bool directoryMissing(std::string_view path) {
  std::string dir(path);
  const auto slash = dir.find_last_of('/');
  if (slash == std::string::npos) return false;
  // For a file directly under the root the slash itself is the directory: "/a.dat" gives "/",
  // "x/a.dat" gives "x".
  dir.resize(slash == 0 ? 1 : slash);
  struct stat info;
  return stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode);
}

}  // namespace

int stopCodeForError(int err, bool writing, std::string_view path) {
  switch (err) {
    case ENOENT:
      // The system reports ENOENT for a missing file and a missing directory alike, so the
      // directory is looked up.
      return directoryMissing(path) ? kPathNotFound : kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
    case EBUSY:
      return kAccessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kDiskWriteError;
    case EIO:
      return writing ? kDiskWriteError : kDiskReadError;
    default:
      // No code of its own: the operating system's number, so that it can be looked up.
      return err > 0 && err < 1000 ? err : (writing ? kDiskWriteError : kDiskReadError);
  }
}

void throwBadNameStop(std::string_view name, StopPlace place) {
  std::string shown(name);
  for (char& c : shown) {
    // A NUL would end the text early wherever it is shown as a C string.
    if (c == '\0') c = '?';
  }
  throw RunTimeStop{kPathNotFound, place, shown + ": nazwa pliku zawiera bajt NUL"};
}

void throwSystemStop(int err, bool writing, std::string_view what, StopPlace place,
                     std::string_view path) {
  RunTimeStop stop;
  stop.code = stopCodeForError(err, writing, path);
  stop.place = place;
  stop.detail = std::string(what) + ": " + std::strerror(err);
  throw stop;
}

}  // namespace trakmer

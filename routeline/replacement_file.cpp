/*
 * Sends output to a temporary file that commit() renames over the target. The constructor follows
 * links first, then looks at what it found: an existing target that is not a regular file is
 * opened directly and temporary_ stays empty, which tells commit() and the destructor that there
 * is nothing to rename or remove.
 */
#include "routeline/replacement_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace trakmer {

namespace {

constexpr std::uint16_t kCreateStep = 1;
constexpr std::uint16_t kRenameStep = 4;

std::string directoryOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Follows symbolic links from `path` to the file they end at (which need not
// exist yet). Gives up after 40 links, as the system does.
std::string followLinks(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    // readlink cuts a long target silently, and st_size can be 0 for links such as those in /proc,
    // hence the spare bytes.
    std::vector<char> target(static_cast<std::size_t>(info.st_size) + 256);
    const ssize_t size = readlink(path.c_str(), target.data(), target.size());
    if (size < 0) return path;
    std::string next(target.data(), static_cast<std::size_t>(size));
    // A relative target counts from the link's own directory: /a/link to b.dat gives /a/b.dat.
    path = next.front() == '/' ? next : directoryOf(path) + "/" + next;
  }
  return path;
}

mode_t newFileMode() {
  // umask can only be read by setting it, so the old mask is put back at once.
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

ReplacementFile::ReplacementFile(std::string path, FilePlaces places)
    : path_(std::move(path)), places_(places) {
  // c_str() would end at the zero byte and name a different file.
  if (path_.find('\0') != std::string::npos) throwBadNameStop(path_, places_.at(kCreateStep));
  target_ = followLinks(path_);
  struct stat info;
  const bool exists = stat(target_.c_str(), &info) == 0;
  if (exists && !S_ISREG(info.st_mode)) {
    writer_.emplace(target_, places_);
    return;
  }
  // rename works only within one file system, which the target's own directory ensures.
  std::string pattern = directoryOf(target_) + "/.trakmer-XXXXXX";
  const int fd = mkstemp(pattern.data());
  if (fd < 0) throwSystemStop(errno, true, path_, places_.at(kCreateStep), target_);
  temporary_ = pattern;
  // mkstemp makes the file private; the route gets the rights the old one had.
  fchmod(fd, exists ? (info.st_mode & 07777) : newFileMode());
  writer_.emplace(fd, path_, places_);
}

ReplacementFile::~ReplacementFile() {
  if (!committed_ && !temporary_.empty()) {
    writer_.reset();
    unlink(temporary_.c_str());
  }
}

void ReplacementFile::commit() {
  writer_->close();
  if (!temporary_.empty() && rename(temporary_.c_str(), target_.c_str()) != 0)
    throwSystemStop(errno, true, path_, places_.at(kRenameStep));
  // Set last: if close() or the rename throws, the destructor still removes the temporary file.
  committed_ = true;
}

}  // namespace trakmer

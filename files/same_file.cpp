#include "files/same_file.h"

#include <vector>

#include "platform/letter_case.h"

namespace trakmer {

namespace {

// The identity of the file that reading `name` would open: the file of that
// name, or the one whose name differs from it only in letter case.
bool identifyFileToRead(const std::string& name, platform::FileIdentity& identity) {
  if (platform::identifyFile(name, identity)) return true;
  const std::vector<std::string> names = platform::namesIgnoringCase(name);
  return names.size() == 1 && platform::identifyFile(names.front(), identity);
}

}  // namespace

WrittenName::WrittenName(const std::string& name) {
  // A name with a NUL byte opens nothing; writing it stops the run.
  if (name.find('\0') != std::string::npos) return;
  exists_ = platform::identifyFile(name, file_);
  inDirectory_ = platform::entryOf(name, entry_);
}

bool WrittenName::reaches(const std::string& name) const {
  if (name.find('\0') != std::string::npos) return false;
  platform::FileIdentity read;
  if (exists_ && identifyFileToRead(name, read) && read == file_) return true;
  platform::DirectoryEntry other;
  return inDirectory_ && platform::entryOf(name, other) && other.directory == entry_.directory &&
         sameIgnoringCase(other.name, entry_.name);
}

bool reachSameFile(const std::string& a, const std::string& b) {
  return WrittenName(a).reaches(b) || WrittenName(b).reaches(a);
}

}  // namespace trakmer

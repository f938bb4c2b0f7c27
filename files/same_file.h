#ifndef TRAKMER_FILES_SAME_FILE_H_
#define TRAKMER_FILES_SAME_FILE_H_

// The one rule by which a name that is about to be written is told to reach a
// file that the program reads: the guard of the route, of the picture of
// --profile and of the picture of --plot alike.

#include <string>

#include "platform/platform.h"

namespace trakmer {

// A name that is about to be written, compared with the names of files to
// read as files, not as texts: through symbolic links, "./" and hard links.
// A name that differs from another only in letter case reaches it too,
// whether that file exists or not: files to read are found whatever the
// letter case of their names (TextReader), so the one would be read for the
// other.
class WrittenName {
 public:
  explicit WrittenName(const std::string& name);

  // True when writing this name would reach the file that reading `name`
  // opens, or the entry of the directory where it would be looked for.
  bool reaches(const std::string& name) const;

 private:
  bool exists_ = false;
  platform::FileIdentity file_;  // when it exists
  bool inDirectory_ = false;
  platform::DirectoryEntry entry_;  // when its directory exists
};

// True when writing `a` and writing `b` would reach one file, by the rule of
// WrittenName, the one way or the other.
bool reachSameFile(const std::string& a, const std::string& b);

}  // namespace trakmer

#endif  // TRAKMER_FILES_SAME_FILE_H_

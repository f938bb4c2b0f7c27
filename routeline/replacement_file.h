#ifndef TRAKMER_ROUTELINE_REPLACEMENT_FILE_H_
#define TRAKMER_ROUTELINE_REPLACEMENT_FILE_H_

#include <optional>
#include <string>

#include "routeline/text_file.h"

namespace trakmer {

// An output file that replaces the file of its name only once it is complete:
// it is written into a temporary file in the same directory and renamed over
// the old one by commit(). Left uncommitted (a run-time stop), the temporary
// file is removed and the old file stays as it was. A name that is a symbolic
// link replaces the link's target; a name that is an existing file of another
// kind (a device such as /dev/full, a FIFO) is written directly.
class ReplacementFile {
 public:
  // Creates the temporary file (or opens the special file). Failures throw
  // RunTimeStop at places.at(1); the rename of commit() fails at places.at(4).
  ReplacementFile(std::string path, FilePlaces places);
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;
  ~ReplacementFile();

  TextWriter& writer() { return *writer_; }

  // Closes the file and puts it in place of the old one.
  void commit();

 private:
  std::string path_;       // the name as the user gave it
  std::string target_;     // the file to replace, links followed
  std::string temporary_;  // empty when writing directly
  FilePlaces places_;
  std::optional<TextWriter> writer_;
  bool committed_ = false;
};

}  // namespace trakmer

#endif  // TRAKMER_ROUTELINE_REPLACEMENT_FILE_H_

#ifndef TRAKMER_FILES_REPLACEMENT_FILE_H_
#define TRAKMER_FILES_REPLACEMENT_FILE_H_

#include <optional>
#include <string>

#include "files/text_file.h"

namespace trakmer {

// An output file that replaces the file of its name only once it is complete.
// It is written into a hidden temporary file in the same directory and moved
// over the old one by commit(), in one step. Where that directory takes no new
// file but the old file may be written, the temporary file is made in the
// system's directory for temporary files and copied over the old one at
// commit(); that copy is not one step. Left uncommitted (a run-time stop, an
// interrupt), the temporary file is removed and the old file stays as it was.
//
// An existing file that this user may not write is refused (code 5), as a
// plain write would be, and so is one that another program holds open where
// the system keeps it from being replaced (Windows). A name that is a symbolic
// link replaces the link's target. A name that is an existing file of another
// kind (a device such as /dev/null or NUL) or one of the program's own
// streams (/dev/stdout, /dev/fd/N) is written directly; a FIFO without a
// reader stops the run at once rather than waiting for one.
class ReplacementFile {
 public:
  // Prepares the file. Failures throw RunTimeStop at places.at(1); putting the
  // file in place at commit() fails at places.at(4).
  ReplacementFile(std::string path, FilePlaces places);
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  TextWriter& writer() { return *writer_; }

  // Closes the file and puts it in place of the old one. From the moment it
  // is in place, an interrupt says `interruptNote` of what the run has put in
  // place (platform::noteOnInterrupt), when one is given.
  void commit(const std::string& interruptNote = {});

 private:
  // The name of a temporary file, removed with the object unless forgotten,
  // and registered for removal on an interrupt meanwhile.
  struct TemporaryName {
    std::string name;
    int interruptSlot = -1;
    TemporaryName() = default;
    TemporaryName(const TemporaryName&) = delete;
    TemporaryName& operator=(const TemporaryName&) = delete;
    ~TemporaryName();
    // The file no longer exists under `name`: nothing to remove.
    void forget();
  };

  void copyOverTarget(const std::string& interruptNote);

  std::string path_;    // the name as the user gave it
  std::string target_;  // the file to replace, links followed
  FilePlaces places_;
  TemporaryName temporary_;   // empty when writing directly
  bool besideTarget_ = true;  // else in the system's directory, copied at commit()
  // After temporary_, so that the file is closed before it is removed.
  std::optional<TextWriter> writer_;
};

// Throws the stop that preparing a ReplacementFile of `path` would meet where
// the folder of `path` takes no new file (the message names the folder and
// says what to do), writing nothing: a temporary file is made and removed.
// For a look before a run's questions.
void tryNewFileBeside(const std::string& path, FilePlaces places);

// Throws the stop that preparing a ReplacementFile of `path` would meet where
// `path` is an existing file that may not be written (read-only, or open in
// another program where that keeps it from being replaced); writes nothing.
void tryWritingOver(const std::string& path, FilePlaces places);

}  // namespace trakmer

#endif  // TRAKMER_FILES_REPLACEMENT_FILE_H_

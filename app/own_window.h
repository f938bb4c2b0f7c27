#ifndef TRAKMER_APP_OWN_WINDOW_H_
#define TRAKMER_APP_OWN_WINDOW_H_

// A run alone in a console window of its own: started by a double-click, or
// by a file dragged onto the program. Its window closes as soon as it ends,
// so it ends with one line that says how it went and waits for Enter.

#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/options.h"

namespace trakmer {

// How a run ended, as its last line tells it.
struct RunEnding {
  CommandAnswer answer = CommandAnswer::run;
  int code = 0;
  std::string written;         // the route or picture written, when the run went well
  std::string lastDiagnostic;  // the last line on standard error, without "trakmer: "
};

// The last line of a run in a window of its own: what was written or what
// went wrong, and that Enter closes the window. Names in `ending.written`
// are bytes of the system's code page; `ending.lastDiagnostic` is as it was
// shown. Ends with CR LF.
std::string ownWindowLastLine(const RunEnding& ending);

// True when `arguments` are what a file dragged onto the program gives: one
// argument, the name of an existing file or folder.
bool isDraggedFile(const std::vector<std::string>& arguments);

// What the program says to a file dragged onto it: what it takes instead.
std::string draggedFileMessage(const std::string& name);

// Standard error as it reaches `err`, keeping its last line for the last
// line of the run.
class ErrorsKept final : public std::streambuf {
 public:
  explicit ErrorsKept(std::ostream& err) : target_(err.rdbuf()) {}
  // The last line written, without its line end and the prefix "trakmer: ".
  std::string lastLine() const;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize size) override;
  int sync() override { return target_->pubsync(); }

 private:
  void keep(char c);

  std::streambuf* target_;
  std::string line_;      // the line being written
  std::string lastLine_;  // the last line ended
};

}  // namespace trakmer

#endif  // TRAKMER_APP_OWN_WINDOW_H_

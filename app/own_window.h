#ifndef TRAKMER_APP_OWN_WINDOW_H_
#define TRAKMER_APP_OWN_WINDOW_H_

// A run alone in a console window of its own: started by a double-click, or
// by a file dragged onto the program. Its window closes as soon as it ends,
// so it ends with one line that says how it went and waits for Enter; what
// it writes there is broken at blanks, never inside a word.

#include <cstddef>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"

namespace trakmer {

// How a run ended, as its last line tells it.
struct RunEnding {
  CommandAnswer answer = CommandAnswer::run;
  int code = 0;
  std::string written;  // the route, picture, copy or page written, when the run went well
};

// The last line of a run in a window of its own, `width` characters wide:
// what was written, how the check went, or the code of what went wrong
// (whose message stands above it), and that Enter closes the window. Names
// in `ending.written` are bytes of the system's code page. Ends with CR LF.
std::string ownWindowLastLine(const RunEnding& ending, std::size_t width);

// `line` (without its line end) broken at blanks into lines shorter than
// `width`, joined with CR LF, so that a console window of that width breaks
// none of them inside a word; a word longer than that stands alone. `line`
// as it is for a width of 0.
std::string wrapped(std::string_view line, std::size_t width);

// True when `arguments` are what a file dragged onto the program gives: one
// argument, the name of an existing file or folder.
bool isDraggedFile(const std::vector<std::string>& arguments);

// The command line that a file or folder dragged onto the program stands
// for: the check of the pack of a folder or of its moduly.dat, else the
// picture of the route or module file beside it (--plot).
std::vector<std::string> argumentsForDragged(const std::string& name);

// Standard error as it reaches the window: each line broken as `wrapped`
// breaks it. Text flushed before its line ends (a progress line that is
// overwritten in place) passes as it is.
class WrappedLines final : public std::streambuf {
 public:
  WrappedLines(std::ostream& err, std::size_t width) : target_(err.rdbuf()), width_(width) {}

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize size) override;
  int sync() override;

 private:
  void put(char c);

  std::streambuf* target_;
  std::size_t width_;
  std::string line_;     // the line being written, not yet passed on
  bool passed_ = false;  // part of the line went on as it was
};

}  // namespace trakmer

#endif  // TRAKMER_APP_OWN_WINDOW_H_

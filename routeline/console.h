#ifndef TRAKMER_ROUTELINE_CONSOLE_H_
#define TRAKMER_ROUTELINE_CONSOLE_H_

#include <ostream>
#include <streambuf>
#include <string_view>

#include "routeline/run_time_stop.h"

namespace trakmer {

// Every line the program writes to the console ends with CR LF, on every platform.
inline constexpr std::string_view kConsoleLineEnd = "\r\n";

// Writes `text` to the console and flushes it, so that it shows at once. A
// failed write stops the run with code 101 at `place`.
void consoleWrite(std::ostream& out, std::string_view text, StopPlace place);

// consoleWrite of `text` followed by the console line end.
void consoleWriteLine(std::ostream& out, std::string_view text, StopPlace place);

// The console of a quiet run: takes every write, shows nothing and never fails.
// A small buffer, overwritten again and again, keeps a star as cheap as on a
// real console.
class SilentBuffer final : public std::streambuf {
 public:
  SilentBuffer() { setp(room_, room_ + sizeof room_); }

 protected:
  int overflow(int c) override;
  std::streamsize xsputn(const char* text, std::streamsize size) override;

 private:
  char room_[256];
};

// Writes "trakmer: " and `text` as one line to standard error, for a person
// to read. A message that cannot be written does not stop the run.
void writeDiagnostic(std::ostream& err, std::string_view text);

}  // namespace trakmer

#endif  // TRAKMER_ROUTELINE_CONSOLE_H_

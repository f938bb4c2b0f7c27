#ifndef TRAKMER_CONSOLE_CONSOLE_H_
#define TRAKMER_CONSOLE_CONSOLE_H_

#include <ostream>
#include <streambuf>
#include <string_view>

#include "console/run_time_stop.h"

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

// Standard output as the run writes it: every byte goes on to `next`
// unchanged, and the stream tells whether what has gone out so far ends in the
// middle of a line (a question without its line end, stars), so that a seed
// line comes on a line of its own, on an interrupt too (platform::outputMidLine).
// Each flush, and each time its buffer fills, takes the bytes through `next`
// and flushes that too, so that what it tells is what has gone out.
class TrackedOutput final : public std::streambuf {
 public:
  explicit TrackedOutput(std::streambuf& next);
  // Passes on what is still buffered.
  ~TrackedOutput() override;
  TrackedOutput(const TrackedOutput&) = delete;
  TrackedOutput& operator=(const TrackedOutput&) = delete;

  // True when the last byte that went out is not the end of a line.
  bool midLine() const { return midLine_; }

 protected:
  int overflow(int c) override;
  int sync() override;

 private:
  // Passes the buffered bytes on and flushes `next`; false when that fails.
  bool passOn();

  std::streambuf& next_;
  // As much as a pipe holds: the stars of a route on a pipe go out in few
  // writes, each of which wakes the program that reads the pipe.
  char room_[64 * 1024];
  bool midLine_ = false;
};

// `text` with every control character but the tab shown escaped, so that it
// stays one line and sends a terminal nothing but text: NUL as \0, LF as \n,
// CR as \r, any other as \xHH. Names from the pack's files are shown so in
// every message, the findings of --check and the run's own alike.
std::string escapeControls(std::string_view text);

// Writes "trakmer: " and `text` as one line to standard error, for a person
// to read, its control characters escaped (escapeControls). A message that
// cannot be written does not stop the run.
void writeDiagnostic(std::ostream& err, std::string_view text);

}  // namespace trakmer

#endif  // TRAKMER_CONSOLE_CONSOLE_H_

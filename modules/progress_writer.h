#ifndef TRAKMER_MODULES_PROGRESS_WRITER_H_
#define TRAKMER_MODULES_PROGRESS_WRITER_H_

#include <chrono>
#include <functional>
#include <ostream>
#include <streambuf>
#include <string>

namespace trakmer {

// The copier's progress on the console: one "*" per module line, then a line
// end for the module. A flush per star would cost one system call per line,
// more than the line itself; so stars are appended to the console's buffer,
// and the console is flushed once kProgressInterval has passed since the last
// flush (the clock is read every kStarsPerClockRead stars), and always at the
// line end. A star thus shows well within 20 ms of its line.
class ProgressWriter {
 public:
  using Clock = std::chrono::steady_clock;

  // Half of the 20 ms a star may take to show, leaving the other half for the
  // lines between two clock reads.
  static constexpr Clock::duration kProgressInterval = std::chrono::milliseconds(10);
  // A clock read costs as much as a few lines; a line takes well under a
  // microsecond, so 64 of them stay far within the other half.
  static constexpr int kStarsPerClockRead = 64;

  // Writes to `console` through the stream buffer it has now; both must
  // outlive the writer. `now` reads the clock; tests pass one of their own.
  explicit ProgressWriter(std::ostream& console,
                          std::function<Clock::time_point()> now = Clock::now);

  // Appends one "*", and flushes when the interval has passed. A failed write
  // stops the run with code 101.
  void star() {
    // Straight into the buffer: this runs once for every module line.
    if (buffer_->sputc('*') == std::char_traits<char>::eof()) failedStar();
    if (++starsSinceClockRead_ == kStarsPerClockRead) readClock();
  }

  // Appends the console line end and flushes. A failed write stops the run
  // with code 101.
  void lineEnd();

 private:
  void failedStar();
  void readClock();

  std::ostream& console_;
  std::streambuf* buffer_;
  std::function<Clock::time_point()> now_;
  Clock::time_point lastFlush_;
  int starsSinceClockRead_ = 0;
};

}  // namespace trakmer

#endif  // TRAKMER_MODULES_PROGRESS_WRITER_H_

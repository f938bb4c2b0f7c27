#ifndef TRAKMER_MODULES_PROGRESS_WRITER_H_
#define TRAKMER_MODULES_PROGRESS_WRITER_H_

#include <chrono>
#include <functional>
#include <ostream>
#include <string>

namespace trakmer {

// The copier's progress on the console: one "*" per module line, then a line
// end for the module. Writing each star would cost more than its line does,
// and a flush per star one system call per line; so the writer only counts
// the stars, and writes those it owes in pieces: when kProgressInterval has
// passed since the last flush (the clock is read every kStarsPerClockRead
// stars), and always at the line end, with the line end and a flush. A star
// thus shows well within 20 ms of its line, and every star of a module by the
// module's end.
class ProgressWriter {
 public:
  using Clock = std::chrono::steady_clock;

  // Half of the 20 ms a star may take to show, leaving the other half for the
  // lines between two clock reads.
  static constexpr Clock::duration kProgressInterval = std::chrono::milliseconds(10);
  // A clock read costs as much as a few lines; a line takes well under a
  // microsecond, so 1024 of them stay far within the other half.
  static constexpr int kStarsPerClockRead = 1024;

  // Writes to `console`, which must outlive the writer. `now` reads the
  // clock; tests pass one of their own.
  explicit ProgressWriter(std::ostream& console,
                          std::function<Clock::time_point()> now = Clock::now);

  // Counts one "*", and writes the stars owed when the interval has passed.
  // A failed write stops the run with code 101.
  void star() {
    if (++owed_ % kStarsPerClockRead == 0) readClock();
  }

  // Writes the stars owed, the console line end and flushes. A failed write
  // stops the run with code 101, at the place of a star when the stars fail.
  void lineEnd();

 private:
  void readClock();
  // Puts the stars owed into the console's buffer, without a flush.
  void putOwed();

  std::ostream& console_;
  std::function<Clock::time_point()> now_;
  Clock::time_point lastFlush_;
  int owed_ = 0;  // stars counted and not yet written
};

}  // namespace trakmer

#endif  // TRAKMER_MODULES_PROGRESS_WRITER_H_

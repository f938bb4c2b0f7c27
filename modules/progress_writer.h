#ifndef TRAKMER_MODULES_PROGRESS_WRITER_H_
#define TRAKMER_MODULES_PROGRESS_WRITER_H_

#include <chrono>
#include <functional>
#include <ostream>
#include <string>

namespace trakmer {

// Who reads the console that the stars go to.
enum class ConsoleReader : bool {
  // A person at a terminal, who is shown each module's stars by the module's end.
  person,
  // A program reading a pipe, or a file: nobody watches it line by line, so a
  // module's line end waits in the console's buffer until the interval has
  // passed, and the stars of many modules go out in one write.
  program,
};

// The copier's progress on the console: one "*" per module line, then a line
// end for the module. Writing each star would cost more than its line does,
// and a flush per star one system call per line; so the writer only counts
// the stars, and writes those it owes in pieces: when kProgressInterval has
// passed since the last flush (the clock is read every kStarsPerClockRead
// stars and at each line end), and always at the line end, with the line end.
// For a person the line end is flushed at once, so that a star shows well
// within 20 ms of its line and every star of a module by the module's end;
// for a program it is flushed with the next flush that the interval brings.
// One writer serves a whole route, so that the interval runs from module to
// module. Whoever reads the console gets the same bytes.
class ProgressWriter {
 public:
  using Clock = std::chrono::steady_clock;

  // Half of the 20 ms a star may take to show, leaving the other half for the
  // lines between two clock reads.
  static constexpr Clock::duration kProgressInterval = std::chrono::milliseconds(10);
  // A clock read costs as much as a few lines; a line takes well under a
  // microsecond, so 1024 of them stay far within the other half.
  static constexpr int kStarsPerClockRead = 1024;

  // Writes to `console`, which must outlive the writer, for `reader`. `now`
  // reads the clock; tests pass one of their own.
  explicit ProgressWriter(std::ostream& console, ConsoleReader reader = ConsoleReader::person,
                          std::function<Clock::time_point()> now = Clock::now);

  // Counts one "*", and writes the stars owed when the interval has passed.
  // A failed write stops the run with code 101.
  void star() {
    if (++owed_ % kStarsPerClockRead == 0) flushAfterInterval();
  }

  // Writes the stars owed and the console line end, and flushes: always for
  // a person, once the interval has passed for a program. A failed write
  // stops the run with code 101, at the place of a star when the stars fail.
  void lineEnd();

  // Writes whatever is still owed or buffered, and flushes: at the end of the
  // stars, before anything else goes to the console or to standard error,
  // which may be the same pipe. A failed write stops the run as lineEnd does.
  void flush();

 private:
  // Flushes when kProgressInterval has passed since the last flush.
  void flushAfterInterval();
  // Puts the stars owed into the console's buffer, without a flush.
  void putOwed();

  std::ostream& console_;
  ConsoleReader reader_;
  std::function<Clock::time_point()> now_;
  Clock::time_point lastFlush_;
  int owed_ = 0;  // stars counted and not yet written
};

}  // namespace trakmer

#endif  // TRAKMER_MODULES_PROGRESS_WRITER_H_

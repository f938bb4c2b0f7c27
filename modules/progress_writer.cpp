#include "modules/progress_writer.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

#include "console/console.h"
#include "console/run_time_stop.h"

namespace trakmer {

namespace {

constexpr StopPlace kStarPlace{kModulesUnit, 0x0201};
constexpr StopPlace kLineEndPlace{kModulesUnit, 0x0202};

}  // namespace

ProgressWriter::ProgressWriter(std::ostream& console, ConsoleReader reader,
                               std::function<Clock::time_point()> now)
    : console_(console), reader_(reader), now_(std::move(now)), lastFlush_(now_()) {}

void ProgressWriter::putOwed() {
  // A piece of stars made once, written as often as the stars owed take.
  constexpr int kPiece = 256;
  static constexpr auto kStars = [] {
    std::array<char, kPiece> stars{};
    stars.fill('*');
    return stars;
  }();
  while (owed_ > 0) {
    const int piece = std::min(owed_, kPiece);
    console_.write(kStars.data(), piece);
    owed_ -= piece;
  }
  if (!console_) consoleWrite(console_, {}, kStarPlace);  // stops the run: the stream has failed
}

void ProgressWriter::flushAfterInterval() {
  const Clock::time_point now = now_();
  if (now - lastFlush_ < kProgressInterval) return;
  lastFlush_ = now;
  putOwed();
  consoleWrite(console_, {}, kStarPlace);  // flushes, and stops the run on a failed write
}

void ProgressWriter::lineEnd() {
  putOwed();
  if (reader_ == ConsoleReader::program && now_() - lastFlush_ < kProgressInterval) {
    console_.write(kConsoleLineEnd.data(), std::ssize(kConsoleLineEnd));
    if (!console_) consoleWrite(console_, {}, kLineEndPlace);  // stops the run
    return;
  }
  consoleWrite(console_, kConsoleLineEnd, kLineEndPlace);
  lastFlush_ = now_();
}

void ProgressWriter::flush() {
  putOwed();
  consoleWrite(console_, {}, kLineEndPlace);
  lastFlush_ = now_();
}

}  // namespace trakmer

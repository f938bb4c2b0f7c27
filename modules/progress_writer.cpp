#include "modules/progress_writer.h"

#include <utility>

#include "routeline/console.h"
#include "routeline/run_time_stop.h"

namespace trakmer {

namespace {

constexpr StopPlace kStarPlace{kModulesUnit, 0x0201};
constexpr StopPlace kLineEndPlace{kModulesUnit, 0x0202};

}  // namespace

ProgressWriter::ProgressWriter(std::ostream& console, std::function<Clock::time_point()> now)
    : console_(console), buffer_(console.rdbuf()), now_(std::move(now)), lastFlush_(now_()) {}

void ProgressWriter::failedStar() {
  console_.setstate(std::ios::badbit);
  consoleWrite(console_, {}, kStarPlace);  // stops the run: the stream has failed
}

void ProgressWriter::readClock() {
  starsSinceClockRead_ = 0;
  const Clock::time_point now = now_();
  if (now - lastFlush_ < kProgressInterval) return;
  lastFlush_ = now;
  consoleWrite(console_, {}, kStarPlace);  // flushes, and stops the run on a failed write
}

void ProgressWriter::lineEnd() {
  consoleWrite(console_, kConsoleLineEnd, kLineEndPlace);
  starsSinceClockRead_ = 0;
  lastFlush_ = now_();
}

}  // namespace trakmer

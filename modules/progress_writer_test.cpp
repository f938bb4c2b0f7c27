#include "modules/progress_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "console/run_time_stop.h"

namespace trakmer {
namespace {

using Clock = ProgressWriter::Clock;
using std::chrono::milliseconds;

constexpr int kRead = ProgressWriter::kStarsPerClockRead;

// A console that tells what a person watching it sees (what was flushed or
// overflowed) from what still waits in its buffer. A failing one refuses
// either every write or only the flushes.
class WatchedConsole : public std::streambuf {
 public:
  enum class Failure { none, everyWrite, flushOnly };
  explicit WatchedConsole(Failure failure = Failure::none) : failure_(failure) {
    if (failure_ != Failure::everyWrite) setp(buffer_, buffer_ + sizeof buffer_);
  }
  std::string shown;

 protected:
  int_type overflow(int_type c) override {
    if (failure_ != Failure::none || sync() != 0) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) shown.push_back(static_cast<char>(c));
    return traits_type::not_eof(c);
  }
  int sync() override {
    if (failure_ != Failure::none) return -1;
    shown.append(pbase(), pptr());
    setp(buffer_, buffer_ + sizeof buffer_);
    return 0;
  }

 private:
  Failure failure_;
  char buffer_[4096];
};

// One step of a copy: at `atMs` after the start, `stars` stars, then a line
// end if `lineEnd`.
struct Step {
  int atMs;
  int stars;
  bool lineEnd;
};

std::string stars(int n) { return std::string(static_cast<std::size_t>(n), '*'); }

TEST(ProgressWriter, ShowsStarsWithinTheIntervalAndEverythingAtTheLineEnd) {
  const struct {
    const char* name;
    std::vector<Step> steps;
    std::string shown;
  } cases[] = {
      {"stars wait while the interval runs", {{0, 3 * kRead, false}, {9, 3 * kRead, false}}, ""},
      {"the next clock read after the interval shows them",
       {{0, 1, false}, {10, kRead, false}},
       stars(kRead)},
      {"a line end shows everything at once", {{0, 3, true}}, "***\r\n"},
      {"the interval counts from the last flush",
       {{10, kRead, false}, {15, kRead, false}},
       stars(kRead)},
      {"a line end restarts the interval", {{8, 2, true}, {12, kRead, false}}, "**\r\n"},
      {"a module without lines shows its line end", {{0, 0, true}}, "\r\n"},
  };
  for (const auto& c : cases) {
    WatchedConsole console;
    std::ostream out(&console);
    Clock::time_point now{};
    ProgressWriter progress(out, [&now] { return now; });
    for (const Step& step : c.steps) {
      now = Clock::time_point{} + milliseconds(step.atMs);
      for (int i = 0; i < step.stars; ++i) progress.star();
      if (step.lineEnd) progress.lineEnd();
    }
    EXPECT_EQ(console.shown, c.shown) << c.name;
  }
}

// The stop message of `action`, or "no stop".
std::string stopOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const RunTimeStop& stop) {
    return stopMessage(stop);
  }
  return "no stop";
}

TEST(ProgressWriter, FailedConsoleWriteStopsTheRunWith101) {
  using Failure = WatchedConsole::Failure;
  Clock::time_point now{};
  const struct {
    const char* name;
    Failure failure;
    std::function<void(ProgressWriter&)> action;
    std::string stop;
  } cases[] = {
      {"a star the console refuses", Failure::everyWrite,
       [](ProgressWriter& p) {
         p.star();
         p.lineEnd();
       },
       "Runtime error 101 at 0003:0201.\r\n"},
      {"the flush after the interval", Failure::flushOnly,
       [&now](ProgressWriter& p) {
         now += milliseconds(10);
         for (int i = 0; i < kRead; ++i) p.star();
       },
       "Runtime error 101 at 0003:0201.\r\n"},
      {"the flush at the line end", Failure::flushOnly,
       [](ProgressWriter& p) {
         p.star();
         p.lineEnd();
       },
       "Runtime error 101 at 0003:0202.\r\n"},
  };
  for (const auto& c : cases) {
    WatchedConsole console(c.failure);
    std::ostream out(&console);
    now = Clock::time_point{};
    ProgressWriter progress(out, [&now] { return now; });
    EXPECT_EQ(stopOf([&] { c.action(progress); }), c.stop) << c.name;
  }
}

}  // namespace
}  // namespace trakmer

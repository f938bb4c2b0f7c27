/*
 * Drives ProgressWriter with a hand-set clock against a stream buffer that keeps flushed bytes
 * apart from buffered ones, so that a test can tell what a reader already sees from what still
 * waits. One table replays timed steps and compares the flushed text before and after the final
 * flush. The other makes the buffer fail and compares the stop message, whose place tells failed
 * stars from a failed line end. The writer reads the clock in its constructor, so each case sets
 * the time before creating it.
 */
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

// star() reads the clock only when the stars owed reach a multiple of this, so a step of this many
// stars brings exactly one clock read.
constexpr int kRead = ProgressWriter::kStarsPerClockRead;

// A console that tells what a person watching it sees (what was flushed or
// overflowed) from what still waits in its buffer. A failing one refuses
// either every write or only the flushes.
class WatchedConsole : public std::streambuf {
 public:
  enum class Failure { none, everyWrite, flushOnly };
  explicit WatchedConsole(Failure failure = Failure::none) : failure_(failure) {
    // Without a put area the first character goes straight to overflow, which refuses it; with
    // one, a flushOnly console accepts short writes and fails only at the flush.
    if (failure_ != Failure::everyWrite) setp(buffer_, buffer_ + sizeof buffer_);
  }
  std::string shown;

 protected:
  int_type overflow(int_type c) override {
    if (failure_ != Failure::none || sync() != 0) return traits_type::eof();
    // The full buffer has just been shown, so `c` goes directly behind it and the order is kept.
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

// What the steps write in all, shown once the stars end (flush): the same
// whoever reads the console.
std::string everything(const std::vector<Step>& steps) {
  std::string all;
  for (const Step& step : steps) all += stars(step.stars) + (step.lineEnd ? "\r\n" : "");
  return all;
}

// The first case owes 6144 stars, more than the 4096 the buffer holds, so stars put there too
// early would overflow and show. In the second, 1 star at 0 ms and 1023 at 10 ms make the 1024
// that bring a clock read; the last star stays owed.
TEST(ProgressWriter, ShowsStarsWithinTheIntervalAndLineEndsAsTheirReaderWaitsForThem) {
  using enum ConsoleReader;
  const struct {
    const char* name;
    ConsoleReader reader;
    std::vector<Step> steps;
    std::string shown;  // before the flush at the end of the stars
  } cases[] = {
      {"stars wait while the interval runs",
       person,
       {{0, 3 * kRead, false}, {9, 3 * kRead, false}},
       ""},
      {"the next clock read after the interval shows them",
       person,
       {{0, 1, false}, {10, kRead, false}},
       stars(kRead)},
      {"a line end shows a person everything at once", person, {{0, 3, true}}, "***\r\n"},
      {"the interval counts from the last flush",
       person,
       {{10, kRead, false}, {15, kRead, false}},
       stars(kRead)},
      {"a person's line end restarts the interval",
       person,
       {{8, 2, true}, {12, kRead, false}},
       "**\r\n"},
      {"a module without lines shows its line end", person, {{0, 0, true}}, "\r\n"},
      // A program is shown the line ends only with the flush that the interval brings.
      {"a program's line ends wait while the interval runs",
       program,
       {{0, 3, true}, {9, 2, true}, {9, 0, true}},
       ""},
      {"a line end after the interval shows a program everything",
       program,
       {{0, 3, true}, {10, 2, true}, {11, 1, true}},
       "***\r\n**\r\n"},
      {"for a program the interval runs from module to module",
       program,
       {{8, 2, true}, {12, kRead, false}},
       "**\r\n" + stars(kRead)},
      {"a program's stars within a module still show after the interval",
       program,
       {{0, 1, false}, {10, kRead, false}, {10, 1, true}},
       stars(kRead)},
  };
  for (const auto& c : cases) {
    WatchedConsole console;
    std::ostream out(&console);
    Clock::time_point now{};
    ProgressWriter progress(out, c.reader, [&now] { return now; });
    for (const Step& step : c.steps) {
      now = Clock::time_point{} + milliseconds(step.atMs);
      for (int i = 0; i < step.stars; ++i) progress.star();
      if (step.lineEnd) progress.lineEnd();
    }
    EXPECT_EQ(console.shown, c.shown) << c.name;
    progress.flush();
    EXPECT_EQ(console.shown, everything(c.steps)) << c.name;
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
  using enum ConsoleReader;
  // Stands before the table because some actions capture it by reference to move the clock; the
  // loop sets it back for each case.
  Clock::time_point now{};
  const struct {
    const char* name;
    Failure failure;
    ConsoleReader reader;
    std::function<void(ProgressWriter&)> action;
    std::string stop;
  } cases[] = {
      {"a star the console refuses", Failure::everyWrite, person,
       [](ProgressWriter& p) {
         p.star();
         p.lineEnd();
       },
       "Runtime error 101 at 0003:0201.\r\n"},
      {"the flush after the interval", Failure::flushOnly, person,
       [&now](ProgressWriter& p) {
         // Exactly 10 ms is enough, as the writer holds back only while less has passed; the
         // 1024th star then reads the clock.
         now += milliseconds(10);
         for (int i = 0; i < kRead; ++i) p.star();
       },
       "Runtime error 101 at 0003:0201.\r\n"},
      {"the flush at the line end", Failure::flushOnly, person,
       [](ProgressWriter& p) {
         // One star fits in the buffer, so putting it there succeeds and the failure falls on the
         // line end's flush: 0202, not 0201.
         p.star();
         p.lineEnd();
       },
       "Runtime error 101 at 0003:0202.\r\n"},
      {"a program's line end the console refuses", Failure::everyWrite, program,
       [](ProgressWriter& p) { p.lineEnd(); }, "Runtime error 101 at 0003:0202.\r\n"},
      {"a program's line end after the interval", Failure::flushOnly, program,
       [&now](ProgressWriter& p) {
         p.star();
         now += milliseconds(10);
         p.lineEnd();
       },
       "Runtime error 101 at 0003:0202.\r\n"},
      {"the flush at the end of a program's stars", Failure::flushOnly, program,
       [](ProgressWriter& p) {
         p.star();
         p.lineEnd();
         // For a program with no time passed, lineEnd only buffers, so this call is the first to
         // reach sync.
         p.flush();
       },
       "Runtime error 101 at 0003:0202.\r\n"},
  };
  for (const auto& c : cases) {
    WatchedConsole console(c.failure);
    std::ostream out(&console);
    now = Clock::time_point{};
    ProgressWriter progress(out, c.reader, [&now] { return now; });
    EXPECT_EQ(stopOf([&] { c.action(progress); }), c.stop) << c.name;
  }
}

}  // namespace
}  // namespace trakmer

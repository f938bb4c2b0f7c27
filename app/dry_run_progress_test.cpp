/*
 * Checks the progress text from a table of counts and times, then the exact characters written to
 * a string stream standing in for the terminal. A clock moved by hand makes the time limit between
 * updates and the estimates repeatable without waiting.
 */
#include "app/dry_run_progress.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>

namespace trakmer {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

TEST(ProgressText, TellsRunsDoneOfAllAndTheTimeLeftAtThePaceSoFar) {
  // The time left is rounded up to whole seconds: 100 of 400 runs in 20.1 s leave 60.3 s, told as
  // 1 min 1 s.
  const struct {
    int done;
    int total;
    std::chrono::steady_clock::duration elapsed;
    const char* text;
  } cases[] = {
      {0, 80, seconds(0), "dry runs: 0 of 80 (0%)"},
      {1, 80, milliseconds(250), "dry runs: 1 of 80 (1%), 20 s left"},
      {40, 80, seconds(30), "dry runs: 40 of 80 (50%), 30 s left"},
      {10, 80000, seconds(9), "dry runs: 10 of 80000 (0%), 19 h 59 min left"},
      {100, 400, milliseconds(20100), "dry runs: 100 of 400 (25%), 1 min 1 s left"},
      {80, 80, seconds(72), "dry runs: 80 of 80 (100%)"},
  };
  for (const auto& c : cases) EXPECT_EQ(progressText(c.done, c.total, c.elapsed), c.text);
}

// A clock that the test moves.
struct TestClock {
  std::chrono::steady_clock::time_point now{};
  DryRunProgress::Clock clock() {
    // The lambda holds a pointer to this object, so the TestClock must outlive the progress that
    // uses it.
    return [this] { return now; };
  }
};

TEST(DryRunProgress, WritesOneLineOverItselfAFewTimesASecondAndClearsItAtTheEnd) {
  std::ostringstream terminal;
  TestClock time;
  {
    DryRunProgress progress(&terminal, 4, time.clock());
    EXPECT_EQ(terminal.str(), "\rdry runs: 0 of 4 (0%)");
    time.now += milliseconds(100);
    progress.update(1);  // too soon to show again
    EXPECT_EQ(terminal.str(), "\rdry runs: 0 of 4 (0%)");
    time.now += milliseconds(200);
    progress.update(2);
    // 300 ms for two runs leave 300 ms for the other two, rounded up to 1 s.
    EXPECT_EQ(terminal.str(), "\rdry runs: 0 of 4 (0%)\rdry runs: 2 of 4 (50%), 1 s left");
    terminal.str("");
    // The clock has not moved since the last update; only the full count gets this one through.
    progress.update(4);  // the last run is always shown
    // Blanks cover the end of the longer line before.
    EXPECT_EQ(terminal.str(), "\rdry runs: 4 of 4 (100%)" + std::string(9, ' '));
    terminal.str("");
  }
  // The widest line had 32 characters, so 32 blanks go out although the last text had 23.
  EXPECT_EQ(terminal.str(), "\r" + std::string(32, ' ') + "\r");
}

TEST(DryRunProgress, ShowsNothingWithoutATerminal) {
  TestClock time;
  DryRunProgress progress(nullptr, 4, time.clock());
  progress.update(4);  // nothing to write to, nothing to fail
}

}  // namespace
}  // namespace trakmer

#ifndef TRAKMER_TESTING_INTERRUPT_RUN_H_
#define TRAKMER_TESTING_INTERRUPT_RUN_H_

// What the tests of runs ended from outside share on every system.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>

#include "testing/small_pack.h"

namespace trakmer {

// True while a replacement's temporary file stands in `dir`.
inline bool hasTemporaryFile(const ScratchDir& dir) {
  return dir.listing().find(".trakmer-") != std::string::npos;
}

// Polls `condition` for up to ten seconds.
template <typename Condition>
bool waitFor(Condition condition) {
  for (int i = 0; i < 1000; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// A module of so many lines that its stars fill any pipe: a run that writes
// its stars into an unread pipe stops in the middle of it.
inline std::string longModule() {
  std::string module = "//*dlugosc\t1\r\n//*stac\t0\r\n";
  for (int line = 0; line < 200000; ++line) module += "'x\t5\r\n";
  return module;
}

// A fixture with the small pack, its start module long, every file kept in
// before_ as it was, and a directory io_ for the program's standard error.
class InterruptRun : public testing::Test {
 protected:
  void SetUp() override {
    putSmallPack(dir_);
    dir_.put("start.dat", longModule());
    before_ = filesOf(dir_);
  }

  // Every file as it was, and no other. Compared so, not with EXPECT_EQ,
  // whose listing of a difference in a long module takes minutes.
  bool unchanged() const { return filesOf(dir_) == before_; }

  ScratchDir dir_;
  ScratchDir io_;
  std::map<std::string, std::string> before_;
};

}  // namespace trakmer

#endif  // TRAKMER_TESTING_INTERRUPT_RUN_H_

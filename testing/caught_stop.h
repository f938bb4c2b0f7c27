#ifndef TRAKMER_TESTING_CAUGHT_STOP_H_
#define TRAKMER_TESTING_CAUGHT_STOP_H_

// Helpers for tests of the run-time stops.

#include "console/run_time_stop.h"

namespace trakmer {

// The stop that `action` throws, or a stop with code -1 when it throws none.
template <typename Action>
RunTimeStop stopOf(Action action) {
  try {
    action();
  } catch (const RunTimeStop& stop) {
    return stop;
  }
  return RunTimeStop{-1, {}, {}};
}

}  // namespace trakmer

#endif  // TRAKMER_TESTING_CAUGHT_STOP_H_

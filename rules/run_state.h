#ifndef TRAKMER_RULES_RUN_STATE_H_
#define TRAKMER_RULES_RUN_STATE_H_

#include "rules/random.h"

namespace trakmer {

// The kind of train the user drives: a stopping train stops at every station,
// a fast train only at stations of code 2.
enum class TrainKind : bool { fast = false, stopping = true };

// The speed situation that carries from line to line and from module to module.
struct SpeedState {
  SpeedClass signalSpeed = kFullSpeed;  // imposed by the last signal passed
  SpeedClass lineSpeed = kFullSpeed;    // from the last line-speed sign
  SpeedClass limitSpeed = kFullSpeed;   // limit in force; 11 = none
  // The minimum of the three, as last recomputed: a stored value, not a live one.
  SpeedClass allowedSpeed = kFullSpeed;
};

// Everything that one run of the generator shares between its steps.
struct RunState {
  explicit RunState(RandomSource& source) : randomSource(source) {}

  RandomSource& randomSource;
  SpeedState speed;
  bool limitZoneOpen = false;  // the last "'z_p" line opened a limit zone
  TrainKind trainKind = TrainKind::stopping;
};

}  // namespace trakmer

#endif  // TRAKMER_RULES_RUN_STATE_H_

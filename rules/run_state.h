#ifndef TRAKMER_RULES_RUN_STATE_H_
#define TRAKMER_RULES_RUN_STATE_H_

#include <array>
#include <cstdint>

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
  friend bool operator==(const SpeedState&, const SpeedState&) = default;
};

// What the copier and the line rules count while the route is made, for the
// report of --summary (the driver counts the modules it takes). Only the
// decisions that they take anyway are counted; an ordinary line adds nothing.
struct RouteSummary {
  std::uint32_t stationsStopped = 0;  // modules with a station where the train stops
  std::uint32_t stationsPassed = 0;   // modules with a station where it does not
  // Main signals ("'sem" and the line after "//*spsem") by the class they show.
  std::array<std::uint32_t, 256> mainSignals{};
  std::uint32_t chanceBlocksKept = 0;
  std::uint32_t chanceBlocksDropped = 0;
  std::uint32_t limitZones = 0;    // zones opened by a "'z_p" line
  std::uint32_t speedRecords = 0;  // every "'z_p" line the program writes
  SpeedClass lowestClass = 255;    // over those records; meaningful once one was written
  SpeedClass highestClass = 0;
  friend bool operator==(const RouteSummary&, const RouteSummary&) = default;
};

// Counts one speed record that carries `speedClass`.
inline void countSpeedRecord(RouteSummary& summary, SpeedClass speedClass) {
  ++summary.speedRecords;
  if (speedClass < summary.lowestClass) summary.lowestClass = speedClass;
  if (speedClass > summary.highestClass) summary.highestClass = speedClass;
}

// Everything that one run of the generator shares between its steps.
struct RunState {
  explicit RunState(RandomSource& source) : randomSource(source) {}

  RandomSource& randomSource;
  SpeedState speed;
  bool limitZoneOpen = false;  // the last "'z_p" line opened a limit zone
  TrainKind trainKind = TrainKind::stopping;
  RouteSummary summary;
};

}  // namespace trakmer

#endif  // TRAKMER_RULES_RUN_STATE_H_

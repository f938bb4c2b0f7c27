#ifndef TRAKMER_DRIVER_DIALOG_H_
#define TRAKMER_DRIVER_DIALOG_H_

#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "rules/run_state.h"

namespace trakmer {

// The longest route the dialog accepts, in kilometres.
inline constexpr std::uint32_t kMaxRouteKilometres = 1000;

// The three answers of the dialog.
struct RouteSettings {
  std::uint32_t targetLength = 0;  // kilometres, 0..1000
  TrainKind trainKind = TrainKind::stopping;
  // "trasa.dat" when none was given; 256 characters when the answer was longer than a
  // name may be (255).
  std::string outputName;
};

// Asks the three questions on `out` and reads the answers from `in`. A length
// that is not a whole number stops the run with code 106; one outside 0..1000
// is asked again. Returns nothing when the input ends before the train answer.
std::optional<RouteSettings> askRouteSettings(std::istream& in, std::ostream& out);

}  // namespace trakmer

#endif  // TRAKMER_DRIVER_DIALOG_H_

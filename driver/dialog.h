#ifndef TRAKMER_DRIVER_DIALOG_H_
#define TRAKMER_DRIVER_DIALOG_H_

#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "console/run_time_stop.h"
#include "rules/run_state.h"

namespace trakmer {

// Stop places of a run's console text: the banner and the questions; the
// reports that answer the command line (the summary, the help, the version,
// the seed line).
inline constexpr StopPlace kDialogPlace{kDriverUnit, 0x0301};
inline constexpr StopPlace kReportPlace{kDriverUnit, 0x0304};

// The route's name when the third answer is empty.
inline constexpr std::string_view kDefaultRouteName = "trasa.dat";

// The longest route the dialog accepts, in kilometres.
inline constexpr std::uint32_t kMaxRouteKilometres = 1000;

// The characters of the length answer that the dialog reads; those after them
// are dropped, so that "0...012" of 34 characters is read as 0.
inline constexpr std::size_t kLengthAnswerChars = 32;

// The three answers of the dialog.
struct RouteSettings {
  std::uint32_t targetLength = 0;  // kilometres, 0..1000
  TrainKind trainKind = TrainKind::stopping;
  // "trasa.dat" when none was given; 256 characters when the answer was longer than a
  // name may be (255).
  std::string outputName;
};

// Answers given before the dialog, on the command line; each one given is not asked.
struct GivenAnswers {
  std::optional<std::uint32_t> targetLength;  // kilometres, 0..1000
  std::optional<TrainKind> trainKind;
  std::optional<std::string> outputName;  // not empty
};

// Asks the questions on `out` whose answers are not `given` and reads those
// answers from `in`; with all three given it reads nothing. A length that is
// not a whole number stops the run with code 106; one outside 0..1000 is asked
// again. Returns nothing when the input ends before the train answer.
std::optional<RouteSettings> askRouteSettings(std::istream& in, std::ostream& out,
                                              const GivenAnswers& given = {});

}  // namespace trakmer

#endif  // TRAKMER_DRIVER_DIALOG_H_

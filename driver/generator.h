#ifndef TRAKMER_DRIVER_GENERATOR_H_
#define TRAKMER_DRIVER_GENERATOR_H_

#include <istream>
#include <ostream>
#include <string_view>

#include "driver/dialog.h"
#include "rules/random.h"

namespace trakmer {

// Exit code of a run that ends with a message of its own (an unusable
// catalogue, no train answer) before any route file is replaced.
inline constexpr int kRunRefused = 1;

// The two lines of the banner: the program and its version, and the notice.
inline constexpr std::string_view kBannerTitle = "Trakmer 1.91";
inline constexpr std::string_view kBannerNotice =
    "Losowy generator tras dla symulatora jazdy pociagiem (c) zespol Trakmer";

// How the command line changes a run; the defaults are a run without arguments.
struct RunOptions {
  GivenAnswers answers;  // not asked in the dialog
  bool quiet = false;    // no banner, no questions, no stars
  bool summary = false;  // the report of summaryText after the sound set-up
};

// The whole run in the current directory: banner, dialog, catalogue, route,
// sound list. Returns the exit code; a failed file or console operation throws
// RunTimeStop, and then no old route file is replaced.
int runTrakmer(std::istream& in, std::ostream& out, std::ostream& err, RandomSource& source,
               const RunOptions& options = {});

}  // namespace trakmer

#endif  // TRAKMER_DRIVER_GENERATOR_H_

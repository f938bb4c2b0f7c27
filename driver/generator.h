#ifndef TRAKMER_DRIVER_GENERATOR_H_
#define TRAKMER_DRIVER_GENERATOR_H_

#include <functional>
#include <istream>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "driver/dialog.h"
#include "driver/forced_module.h"
#include "driver/module_choice.h"
#include "routeline/text_file.h"
#include "rules/random.h"
#include "rules/run_state.h"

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
  // moduly.dat is looked for before the questions, and a stop for it names
  // the folder searched: for a double-click in the wrong folder.
  bool catalogueFirst = false;
  // --with: the catalogue's module that the route takes as early as it can;
  // empty for none.
  std::string withModule;
  // Called once the route and the sound list are in place, with the route's
  // name and the train; what it returns is the run's exit code (--profile).
  std::function<int(const std::string& routeName, TrainKind train)> afterRoute;
  // The file that afterRoute writes (--profile), or empty: refused before the
  // route is made where it would reach a file of the pack or the route itself.
  std::string pictureName;
};

// Catalogue entries that a run took, as their list's place (1 to 8) and name.
using PickedEntries = std::set<std::pair<int, std::string>>;

// Picks and copies the modules of one route into `routeFile`, `variant` being
// the family in force: the start module, then ordinary modules (now and then
// a transition) until `targetLength` units of module length, then the end
// module. Returns the route's length. When 1000 modules in a row add no
// length, stops and puts the reason into `refusal`. Records every entry taken
// in `picked` when there is one. With `forced`, the route takes that module
// where the catalogue lets it (see findForcedModule), in the family it needs,
// and tells in `place` where it stands.
std::uint32_t assembleRoute(const ModuleCatalogue& catalogue, RouteVariant& variant,
                            std::uint32_t targetLength, RunState& run, TextWriter& routeFile,
                            std::ostream& console, std::string& refusal,
                            PickedEntries* picked = nullptr, const ForcedModule* forced = nullptr,
                            ForcedPlace* place = nullptr);

// The whole run in the current directory: banner, dialog, catalogue, route,
// sound list. Returns the exit code; a failed file or console operation throws
// RunTimeStop, and then no old route file is replaced.
int runTrakmer(std::istream& in, std::ostream& out, std::ostream& err, RandomSource& source,
               const RunOptions& options = {});

}  // namespace trakmer

#endif  // TRAKMER_DRIVER_GENERATOR_H_

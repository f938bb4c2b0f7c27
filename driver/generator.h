#ifndef TRAKMER_DRIVER_GENERATOR_H_
#define TRAKMER_DRIVER_GENERATOR_H_

#include <cstdint>
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/refusal.h"
#include "driver/dialog.h"
#include "driver/forced_module.h"
#include "driver/module_choice.h"
#include "driver/route_summary.h"
#include "files/text_file.h"
#include "modules/module_store.h"
#include "modules/progress_writer.h"
#include "pack/catalogue.h"
#include "rules/random.h"
#include "rules/run_state.h"

namespace trakmer {

// The two lines of the banner: the program and its version, and the notice.
inline constexpr std::string_view kBannerTitle = "Trakmer 1.91";
inline constexpr std::string_view kBannerNotice =
    "Losowy generator tras dla symulatora jazdy pociagiem (c) zespol Trakmer";

// How the command line changes a run; the defaults are a run without arguments.
struct RunOptions {
  GivenAnswers answers;  // not asked in the dialog
  bool quiet = false;    // no banner, no questions, no stars
  // Who reads the console: a terminal's person is shown each module's stars by
  // the module's end; for a program (a pipe, a file) they go out in pieces.
  ConsoleReader consoleReader = ConsoleReader::person;
  bool summary = false;  // the report of summaryText after the sound set-up
  // moduly.dat is looked for before the questions, and a stop for it names
  // the folder searched and where the pack may be: for a double-click in the
  // wrong folder, or a folder chosen with -C.
  bool catalogueFirst = false;
  // Before the questions, the folder is tried for a new file and dzwieki.dat
  // for writing: for a double-click in the folder of a pack that may not be
  // written (Program Files, files copied from a CD).
  bool filesToWriteFirst = false;
  // --with: the catalogue's module that the route takes as early as it can;
  // empty for none.
  std::string withModule;
  // --without: the catalogue's modules that the route never takes, as given.
  std::vector<std::string> withoutModules;
  // Called once the route and the sound list are in place, with the route's
  // name and the train; what it returns is the run's exit code (--profile).
  std::function<int(const std::string& routeName, TrainKind train)> afterRoute;
  // The file that afterRoute writes (--profile), or empty: refused before the
  // route is made where it would reach a file of the pack or the route itself.
  std::string pictureName;
};

// Told of each catalogue entry that a run takes, in the order taken, before
// its module is copied: the number of its list (1 to 8) and its name.
using EntryTaken = std::function<void(int listNumber, const ModuleName& name)>;

// How every run begins, real or dry, in the order of its draws: the source
// seeded, the run's state made, the family of the start module drawn. No other
// draw comes before the route is assembled, so that a dry run of a seed takes
// what the real run of that seed takes.
struct RunStart {
  explicit RunStart(RandomSource& source);

  // Takes the answers, the train and the length in kilometres, and looks at
  // the catalogue: returns the refusal when it gives no route (its first
  // empty list that a route needs), none when the route may be assembled.
  Refused takeAnswers(const ModuleCatalogue& catalogue, TrainKind train, std::uint32_t kilometres);

  RunState run;
  RouteVariant family = 0;
  std::uint32_t targetLength = 0;  // in units of module length
};

// What assembleRoute made: the route's length in units of module length, the
// modules it took, and why it stopped short when it did.
struct AssembledRoute {
  std::uint32_t length = 0;
  ModuleCounts modules{};
  Refused refusal;
};

// What assembleRoute is given besides the run: where the route goes (none:
// the modules are only decided), the store its modules are opened through,
// the writer of their stars, whom to tell of each entry taken, and the
// module of --with with where it stands once taken.
struct RouteTools {
  TextWriter* routeFile = nullptr;
  ModuleStore& modules;
  ProgressWriter& progress;
  EntryTaken taken;
  const ForcedModule* forced = nullptr;
  ForcedStretch* stretch = nullptr;  // REQUIRES: given with `forced`
};

// Picks and copies the modules of the route of `start` into the route file,
// start.family being the family in force: the start module, then ordinary
// modules (now and then a transition) until start.targetLength units of
// module length, then the end module. Without a route file the modules are
// decided only (decideModule): the same draws, counts and stops, and nothing
// formatted. When 1000 modules in a row add no length, stops with a refusal.
// With a forced module, the route takes it where the catalogue lets it (see
// findForcedModule), in the family it needs, and tells where it stands.
AssembledRoute assembleRoute(const ModuleCatalogue& catalogue, RunStart& start,
                             const RouteTools& tools);

// Reads "moduly.dat" of the current directory into `catalogue`, as a run
// reads it; a failure throws RunTimeStop at the catalogue's places.
void readCatalogue(ModuleCatalogue& catalogue);

// The whole run in the current directory: banner, dialog, catalogue, route,
// sound list. Returns the exit code; a failed file or console operation throws
// RunTimeStop, and then no old route file is replaced.
int runTrakmer(std::istream& in, std::ostream& out, std::ostream& err, RandomSource& source,
               const RunOptions& options = {});

}  // namespace trakmer

#endif  // TRAKMER_DRIVER_GENERATOR_H_

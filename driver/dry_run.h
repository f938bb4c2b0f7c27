#ifndef TRAKMER_DRIVER_DRY_RUN_H_
#define TRAKMER_DRIVER_DRY_RUN_H_

#include <cstdint>
#include <string>
#include <vector>

#include "driver/forced_module.h"
#include "driver/generator.h"
#include "modules/module_store.h"
#include "pack/catalogue.h"
#include "rules/run_state.h"

namespace trakmer {

// One route made in memory and thrown away, for the pack check: the run that
// `trakmer --seed S --length L --train T` makes, up to its route.
struct DryRun {
  std::uint64_t seed = 0;
  std::uint32_t kilometres = 0;
  TrainKind train = TrainKind::stopping;
};

// How a dry run ended: 0, the code of a run-time stop, or kRefused, with
// the message the run would give; and what the run counted, as --summary
// would report it for a route that was made.
struct DryRunOutcome {
  int code = 0;
  std::string message;
  RouteSummary summary;
  ModuleCounts modules{};      // the modules it took, for the summary
  std::uint32_t distance = 0;  // the route's length in units of module length
  ForcedStretch stretch;       // where the module of --with stands, when there is one
};

// What a dry run is given besides its seed and answers: the module of --with,
// where the route text goes when it is wanted (the gallery draws it), and the
// store of modules that it reads through, kept for the runs after it.
struct DryRunExtras {
  const ForcedModule* forced = nullptr;
  std::string* route = nullptr;    // the route's bytes, as the real run writes them
  ModuleStore* modules = nullptr;  // none: a store of the run's own
};

// Makes the route of `run` from `catalogue` with the modules of the current
// directory, with the draws of a real run of the same seed, length and train,
// writing nothing. Without a route to keep, its modules are decided, not
// copied: the same draws, counts and stops. Tells `taken` of every entry it
// takes.
DryRunOutcome dryRun(const ModuleCatalogue& catalogue, const DryRun& run, const EntryTaken& taken,
                     const DryRunExtras& extras = {});

// What the command that repeats a dry run gives besides its answers: the
// options of the modules (--with, --without) and the form of the answers.
struct RepeatOptions {
  bool shortNames = false;  // "-s S -l L -t T" rather than "--seed S --length L --train T"
  std::string withModule;   // empty for none
  std::vector<std::string> withoutModules;
};

// The command line that makes the same route for real, in `directory` (-C as
// the user gave it; empty for none).
std::string dryRunCommand(const DryRun& run, const std::string& directory = "",
                          const RepeatOptions& options = {});

}  // namespace trakmer

#endif  // TRAKMER_DRIVER_DRY_RUN_H_

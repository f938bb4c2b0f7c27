#include "driver/dry_run.h"

#include <ostream>

#include "platform/platform.h"
#include "routeline/console.h"
#include "routeline/run_time_stop.h"
#include "rules/random.h"

namespace trakmer {

DryRunOutcome dryRun(const ModuleCatalogue& catalogue, const DryRun& run, const EntryTaken& taken,
                     ModuleStore& modules) {
  // The source of a run with options, which keeps its sequence when seeded again.
  XoshiroRandom source(run.seed, Reseeding::keepSequence);
  RunStart start(source);
  DryRunOutcome outcome;
  outcome.message = start.answer(catalogue, run.train, run.kilometres);
  if (!outcome.message.empty()) {
    outcome.code = kRunRefused;
    return outcome;
  }
  SilentBuffer silence;
  std::ostream console(&silence);
  try {
    outcome.distance = assembleRoute(catalogue, start.variant, start.targetLength, start.run,
                                     nullptr, modules, console, outcome.message, taken);
  } catch (const RunTimeStop& stop) {
    std::string message = stopMessage(stop);
    message.resize(message.size() - kConsoleLineEnd.size());
    outcome.code = stop.code;
    outcome.message = message + " " + stop.what();
  }
  if (outcome.code == 0 && !outcome.message.empty()) outcome.code = kRunRefused;
  outcome.summary = start.run.summary;
  return outcome;
}

std::string dryRunCommand(const DryRun& run, const std::string& directory) {
  const std::string in = directory.empty() ? "" : "-C " + platform::shellWord(directory) + " ";
  return "trakmer " + in + "--seed " + std::to_string(run.seed) + " --length " +
         std::to_string(run.kilometres) + " --train " +
         (run.train == TrainKind::stopping ? "o" : "p");
}

}  // namespace trakmer

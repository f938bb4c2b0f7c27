#include "driver/dry_run.h"

#include <ostream>

#include "routeline/console.h"
#include "routeline/run_time_stop.h"
#include "rules/random.h"

namespace trakmer {

DryRunOutcome dryRun(const ModuleCatalogue& catalogue, const DryRun& run, PickedEntries& picked) {
  // The draws of runTrakmer with options, in its order: seeding, the family,
  // then the route.
  XoshiroRandom source(run.seed, Reseeding::keepSequence);
  randomize(source);
  RunState state(source);
  RouteVariant variant = chancePercent(source, 50) ? 1 : 0;
  state.trainKind = run.train;
  if (const int empty = firstEmptyRequiredList(catalogue)) {
    return {kRunRefused, emptyListMessage(empty)};
  }
  TextWriter nowhere(TextWriter::Discard{}, "(dry run)");
  SilentBuffer silence;
  std::ostream console(&silence);
  std::string refusal;
  try {
    assembleRoute(catalogue, variant, 2 * run.kilometres, state, nowhere, console, refusal,
                  &picked);
  } catch (const RunTimeStop& stop) {
    std::string message = stopMessage(stop);
    message.resize(message.size() - kConsoleLineEnd.size());
    return {stop.code, message + " " + stop.what()};
  }
  if (!refusal.empty()) return {kRunRefused, refusal};
  return {};
}

std::string dryRunCommand(const DryRun& run) {
  return "trakmer --seed " + std::to_string(run.seed) + " --length " +
         std::to_string(run.kilometres) + " --train " +
         (run.train == TrainKind::stopping ? "o" : "p");
}

}  // namespace trakmer

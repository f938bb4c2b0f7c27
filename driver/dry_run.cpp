/*
 * Assembles a route without writing a file and turns each way it can end badly, refused answers, a
 * refusal during assembly or a run-time stop, into a code and message in the outcome.
 * dryRunCommand spells the same seed and answers as a command line.
 */
#include "driver/dry_run.h"

#include <ostream>

#include "console/console.h"
#include "console/run_time_stop.h"
#include "modules/progress_writer.h"
#include "platform/platform.h"
#include "rules/random.h"

namespace trakmer {

DryRunOutcome dryRun(const ModuleCatalogue& catalogue, const DryRun& run, const EntryTaken& taken,
                     const DryRunExtras& extras) {
  // The source of a run with options, which keeps its sequence when seeded again.
  XoshiroRandom source(run.seed, Reseeding::keepSequence);
  RunStart start(source);
  DryRunOutcome outcome;
  // Answers refused here leave the rest of the outcome at its defaults, the summary included.
  if (const Refused refused = start.takeAnswers(catalogue, run.train, run.kilometres)) {
    outcome.code = refused->code;
    outcome.message = refused->message;
    return outcome;
  }
  TextWriter inMemory(extras.route, "(dry run)");
  // Null when no route text is wanted, although inMemory exists either way; the modules are then
  // only decided.
  TextWriter* const routeFile = extras.route != nullptr ? &inMemory : nullptr;
  ModuleStore ownModules;
  ModuleStore& modules = extras.modules != nullptr ? *extras.modules : ownModules;
  SilentBuffer silence;
  std::ostream console(&silence);
  ProgressWriter progress(console);
  try {
    const AssembledRoute made = assembleRoute(
        catalogue, start, {routeFile, modules, progress, taken, extras.forced, &outcome.stretch});
    outcome.distance = made.length;
    outcome.modules = made.modules;
    if (made.refusal) {
      outcome.code = made.refusal->code;
      outcome.message = made.refusal->message;
    }
  } catch (const RunTimeStop& stop) {
    std::string message = stopMessage(stop);
    // stopMessage ends in CR LF, which is cut so that the detail follows on the same line.
    message.resize(message.size() - kConsoleLineEnd.size());
    outcome.code = stop.code;
    outcome.message = message + " " + stop.what();
  }
  // Also reached after a refusal during assembly or a stop, so it holds what was counted up to
  // then; after a stop, distance and modules keep their defaults.
  outcome.summary = start.run.summary;
  return outcome;
}

std::string dryRunCommand(const DryRun& run, const std::string& directory,
                          const RepeatOptions& options) {
  const std::string in = directory.empty() ? "" : "-C " + platform::shellWord(directory) + " ";
  const bool brief = options.shortNames;
  // Seed 7, 12 kilometres and the fast train give "trakmer -s 7 -l 12 -t p" in the short form.
  std::string command = "trakmer " + in + (brief ? "-s " : "--seed ") + std::to_string(run.seed) +
                        (brief ? " -l " : " --length ") + std::to_string(run.kilometres) +
                        (brief ? " -t " : " --train ") +
                        (run.train == TrainKind::stopping ? "o" : "p");
  if (!options.withModule.empty()) command += " --with " + platform::shellWord(options.withModule);
  for (const std::string& name : options.withoutModules)
    command += " --without " + platform::shellWord(name);
  return command;
}

}  // namespace trakmer

#include "driver/generator.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "console/console.h"
#include "driver/dialog.h"
#include "driver/early_checks.h"
#include "driver/forced_module.h"
#include "driver/left_out_modules.h"
#include "driver/module_choice.h"
#include "driver/pack_files.h"
#include "driver/route_summary.h"
#include "files/replacement_file.h"
#include "messages/translation.h"
#include "modules/module_copier.h"
#include "pack/catalogue.h"
#include "rules/route_codes.h"
#include "rules/run_state.h"
#include "sound/sound_setup.h"

namespace trakmer {

namespace {

constexpr FilePlaces kCataloguePlaces{kDriverUnit, 0x0100};
constexpr FilePlaces kRoutePlaces{kDriverUnit, 0x0200};
constexpr FilePlaces kModulePlaces{kModulesUnit, 0x0100};

// Modules in a row that add no length before the run gives up: such a
// catalogue would never reach the asked length.
constexpr int kMaxModulesWithoutLength = 1000;

// The route being assembled and what the driver keeps while it grows.
struct RouteAssembly {
  RunState& run;
  const RouteTools& tools;
  AssembledRoute made{};
  // The lists of a route that ends with a forced end module (catalogueEndingWith).
  std::optional<ModuleCatalogue> endingLists{};
};

void emitModule(RouteAssembly& route, ModuleKind kind, RouteVariant family,
                const ModuleName& moduleName) {
  const int listNumber = listNumberOf(kind, family);
  ++route.made.modules[static_cast<std::size_t>(listNumber - 1)];
  if (route.tools.taken) route.tools.taken(listNumber, moduleName);
  TextReader moduleFile = route.tools.modules.open(moduleName.str(), kModulePlaces);
  std::uint32_t& distance = route.made.length;
  TextWriter* const routeFile = route.tools.routeFile;
  if (routeFile == nullptr) {
    decideModule(moduleFile, distance, route.run, route.tools.progress);
    return;
  }
  routeFile->write(moduleNameLine(moduleName.view()));
  copyModule(moduleFile, *routeFile, distance, route.run, route.tools.progress);
}

// Opens moduly.dat only to see that it is there; a stop names the folder searched.
void lookForCatalogue() {
  try {
    TextReader(std::string(kCatalogueName), kCataloguePlaces).close();
  } catch (const RunTimeStop& stop) {
    throw withCatalogueFolder(stop);
  }
}

// The refusal of a name of a file to write that the user gave: one that the
// system would not keep as typed, or one where a FIFO stands.
Refused writtenNameProblem(const std::string& name) {
  if (Refused refused = unkeptNameProblem(name)) return refused;
  return outputEntryProblem(name);
}

// The refusal of the names that the command line gives for files to write:
// told before the questions, so that no answer is wasted.
Refused givenNamesProblem(const RunOptions& options) {
  if (options.answers.outputName) {
    if (Refused refused = writtenNameProblem(*options.answers.outputName)) return refused;
  }
  if (options.pictureName.empty()) return std::nullopt;
  return writtenNameProblem(options.pictureName);
}

// --without: reads the catalogue into `catalogue` and leaves the modules out,
// keeping the catalogue as read in `whole`.
Refused readCatalogueWithout(const std::vector<std::string>& names, ModuleCatalogue& catalogue,
                             std::unique_ptr<ModuleCatalogue>& whole) {
  readCatalogue(catalogue);
  whole = std::make_unique<ModuleCatalogue>(catalogue);
  if (const auto problem = leaveOutModules(catalogue, names))
    return Refusal{noRouteMade(leaveOutMessage(*problem))};
  // Known now, an empty list of the catalogue's own is refused now too.
  if (const int empty = firstEmptyRequiredList(catalogue); empty != 0)
    return Refusal{noRouteMade(emptyListMessage(empty))};
  return std::nullopt;
}

// Emits the forced module where the catalogue lets a route take it: as the
// start, or right after a start module of its family; an end module only
// begins the route in its family, and ends it (emitEndModule). Picks no
// module in its place and draws no transition for it.
void emitForcedModule(RouteAssembly& route, const ModuleCatalogue& catalogue, RouteVariant& family,
                      const ForcedModule& forced, ForcedStretch& stretch) {
  family = forcedFamily(forced, family);
  if (forced.kind != ModuleKind::start) {
    emitModule(route, ModuleKind::start, family,
               pickStartModule(catalogue, family, route.run.randomSource));
  }
  if (endsWithForced(&forced)) return;
  stretch.from = route.made.length;
  emitModule(route, forced.kind, family, forced.name);
  stretch.to = route.made.length;
  if (forced.kind == ModuleKind::transition) family = 1 - family;
}

// Emits the end module: the forced one where the route ends with it, else a drawn one.
void emitEndModule(RouteAssembly& route, const ModuleCatalogue& catalogue, RouteVariant family) {
  const ForcedModule* const forced = route.tools.forced;
  if (!endsWithForced(forced)) {
    emitModule(route, ModuleKind::end, family,
               pickEndModule(catalogue, family, route.run.randomSource));
    return;
  }
  ForcedStretch& stretch = *route.tools.stretch;
  stretch.from = route.made.length;
  emitModule(route, ModuleKind::end, family, forced->name);
  stretch.to = route.made.length;
}

// Emits ordinary modules, now and then a transition, until the route reaches
// `targetLength`; false, with the refusal made, when 1000 modules in a row
// add no length.
bool emitBody(RouteAssembly& route, const ModuleCatalogue& lists, RouteVariant& family,
              std::uint32_t targetLength) {
  RandomSource& source = route.run.randomSource;
  int withoutLength = 0;
  while (route.made.length < targetLength) {
    const std::uint32_t before = route.made.length;
    const RouteVariant from = family;
    const ModuleName name = chancePercent(source, 5) ? pickTransitionModule(lists, family, source)
                                                     : pickOrdinaryModule(lists, family, source);
    // Only a transition switches the family: without one, an ordinary module came.
    emitModule(route, family != from ? ModuleKind::transition : ModuleKind::ordinary, from, name);
    withoutLength = route.made.length == before ? withoutLength + 1 : 0;
    if (withoutLength == kMaxModulesWithoutLength) {
      route.made.refusal = Refusal{
          noRouteMade(tr("%d modules in a row did not make the route longer (//*dlugosc 0?)",
                         kMaxModulesWithoutLength))};
      return false;
    }
  }
  return true;
}

}  // namespace

void readCatalogue(ModuleCatalogue& catalogue) {
  TextReader file(std::string(kCatalogueName), kCataloguePlaces);
  loadCatalogue(file, catalogue);
}

RunStart::RunStart(RandomSource& source) : run(source) {
  randomize(source);
  family = chancePercent(source, 50) ? 1 : 0;
}

Refused RunStart::takeAnswers(const ModuleCatalogue& catalogue, TrainKind train,
                              std::uint32_t kilometres) {
  run.trainKind = train;
  targetLength = kLengthPerKm * kilometres;
  if (const int empty = firstEmptyRequiredList(catalogue); empty != 0)
    return Refusal{noRouteMade(emptyListMessage(empty))};
  return std::nullopt;
}

AssembledRoute assembleRoute(const ModuleCatalogue& catalogue, RunStart& start,
                             const RouteTools& tools) {
  RouteAssembly route{start.run, tools};
  RouteVariant& family = start.family;
  const ForcedModule* const forced = tools.forced;
  if (forced == nullptr) {
    emitModule(route, ModuleKind::start, family,
               pickStartModule(catalogue, family, start.run.randomSource));
  } else {
    emitForcedModule(route, catalogue, family, *forced, *tools.stretch);
  }
  // A route that ends with a forced end module stays in a family that holds it.
  const ModuleCatalogue& lists =
      endsWithForced(forced) ? route.endingLists.emplace(catalogueEndingWith(catalogue, *forced))
                             : catalogue;
  if (emitBody(route, lists, family, start.targetLength)) emitEndModule(route, catalogue, family);
  return route.made;
}

namespace {

// What the checks before the route hand on to it.
struct RunPlan {
  ModuleCatalogue catalogue;
  // The catalogue as read, where --without left modules out of `catalogue`:
  // the files of the pack are guarded whether or not the route takes them.
  std::unique_ptr<ModuleCatalogue> whole;
  std::optional<ForcedModule> forced;
  std::optional<RunStart> start;
  RouteSettings settings;

  const ModuleCatalogue& asRead() const { return whole ? *whole : catalogue; }
};

// With --without or --with the catalogue is read before the questions, so
// that a name it does not hold is refused before an answer is wasted.
bool catalogueBeforeQuestions(const RunOptions& options) {
  return !options.withoutModules.empty() || !options.withModule.empty();
}

// What the run looks at before its questions, up to its start: the pack's
// folder and, with --without or --with, its catalogue.
Refused checkPackFirst(const RunOptions& options, RunPlan& plan) {
  if (options.catalogueFirst) lookForCatalogue();
  if (options.filesToWriteFirst) tryFilesToWrite(kRoutePlaces);
  if (!options.withoutModules.empty())
    return readCatalogueWithout(options.withoutModules, plan.catalogue, plan.whole);
  if (catalogueBeforeQuestions(options)) readCatalogue(plan.catalogue);
  return std::nullopt;
}

// The names that the command line gives: the files to write and the module of --with.
Refused checkNamesGiven(const RunOptions& options, RunPlan& plan, std::ostream& err) {
  if (Refused refused = givenNamesProblem(options)) return noRouteMade(*refused);
  if (options.withModule.empty()) return std::nullopt;
  plan.forced = findForcedModule(plan.catalogue, options.withModule);
  if (!plan.forced) return noForcedModule(plan.catalogue, options.withModule);
  if (const std::string note = forcedNameNote(*plan.forced); !note.empty())
    writeDiagnostic(err, note);
  return std::nullopt;
}

// The questions, and the route file's name that they give.
Refused askQuestions(std::istream& in, std::ostream& console, const RunOptions& options,
                     RunPlan& plan) {
  const std::optional<RouteSettings> settings = askRouteSettings(in, console, options.answers);
  if (!settings) return Refusal{noRouteMade(tr("no o/p answer: the train to drive is not known"))};
  plan.settings = *settings;
  if (settings->outputName.size() > kMaxLineLength) {
    // Cut short, the name could lead to another file than the one asked for.
    return Refusal{
        noRouteMade(tr("the route file's name has more than %d characters", kMaxLineLength))};
  }
  if (Refused refused = unkeptNameProblem(settings->outputName)) return noRouteMade(*refused);
  return std::nullopt;
}

// The answers held to the catalogue and to the files that the run reads.
Refused checkAnswers(const RunOptions& options, RunPlan& plan) {
  if (!catalogueBeforeQuestions(options)) readCatalogue(plan.catalogue);
  const RouteSettings& settings = plan.settings;
  if (Refused refused =
          plan.start->takeAnswers(plan.catalogue, settings.trainKind, settings.targetLength))
    return refused;
  if (const auto packFile = packFileReachedBy(settings.outputName, plan.asRead()))
    return Refusal{noRouteMade(sameAsPackFile(settings.outputName, *packFile))};
  if (Refused refused = outputEntryProblem(settings.outputName)) return noRouteMade(*refused);
  if (options.pictureName.empty()) return std::nullopt;
  if (Refused refused = pictureNameProblem(options.pictureName, settings.outputName, plan.asRead()))
    return noRouteMade(*refused);
  return std::nullopt;
}

// Everything the run looks at before it makes the route, in the order that
// the user meets it: the pack, the start of the run's draws, the names given,
// the questions and their answers.
Refused checkBeforeRoute(std::istream& in, std::ostream& console, std::ostream& err,
                         RandomSource& source, const RunOptions& options, RunPlan& plan) {
  if (Refused refused = checkPackFirst(options, plan)) return refused;
  plan.start.emplace(source);
  if (Refused refused = checkNamesGiven(options, plan, err)) return refused;
  if (Refused refused = askQuestions(in, console, options, plan)) return refused;
  return checkAnswers(options, plan);
}

// What a stop or an interrupt says once the route `routeName` is in place,
// and the sound list is not: "interrupted" or the stop alone would read like a
// lost run.
std::string routeWrittenText(const std::string& routeName) {
  return tr("route %s written, %s unchanged", routeName, kSoundListName);
}

// What a run says once its route is in place: the sound list set up, where
// the module of --with stands, the summary, and what afterRoute does. A stop
// on the way says which files were written.
int afterTheRoute(std::ostream& out, std::ostream& err, RandomSource& source,
                  const RunOptions& options, RunPlan& plan, const AssembledRoute& made,
                  const ForcedStretch& stretch) {
  RunState& run = plan.start->run;
  const std::string& routeName = plan.settings.outputName;
  const std::string routeWritten = routeWrittenText(routeName);
  const std::string bothWritten = tr("route %s and %s written", routeName, kSoundListName);
  bool soundsWritten = false;
  try {
    ConsoleDiagnostics diagnostics(err);
    std::optional<RunTimeStop> soundStop;
    try {
      soundsWritten = soundSetup(run.trainKind, source, out, diagnostics, bothWritten);
    } catch (const RunTimeStop& stop) {
      soundStop = stop;  // the route is in place all the same: where the module stands still tells
    }
    if (plan.forced) consoleWriteLine(out, forcedStretchText(*plan.forced, stretch), kReportPlace);
    if (soundStop) throw *soundStop;
    if (options.summary)
      consoleWrite(out,
                   summaryText(run.summary, made.modules, made.length,
                               leftOutEntries(options.withoutModules)),
                   kReportPlace);
    return options.afterRoute ? options.afterRoute(routeName, run.trainKind) : 0;
  } catch (const RunTimeStop& stop) {
    throw RunTimeStop{
        stop.code, stop.place,
        std::string(stop.what()) + "; " + (soundsWritten ? bothWritten : routeWritten)};
  }
}

}  // namespace

int runTrakmer(std::istream& in, std::ostream& out, std::ostream& err, RandomSource& source,
               const RunOptions& options) {
  // A quiet run shows neither banner, nor questions, nor stars.
  SilentBuffer silence;
  std::ostream silent(&silence);
  std::ostream& console = options.quiet ? silent : out;
  consoleWriteLine(console, kBannerTitle, kDialogPlace);
  consoleWriteLine(console, kBannerNotice, kDialogPlace);
  RunPlan plan;
  if (Refused refused = checkBeforeRoute(in, console, err, source, options, plan))
    return refuse(err, *refused);

  const std::string& routeName = plan.settings.outputName;
  ReplacementFile routeFile(routeName, kRoutePlaces);
  ForcedStretch stretch;
  ModuleStore modules;
  ProgressWriter progress(console, options.consoleReader);
  const AssembledRoute made = assembleRoute(plan.catalogue, *plan.start,
                                            {&routeFile.writer(),
                                             modules,
                                             progress,
                                             {},
                                             plan.forced ? &*plan.forced : nullptr,
                                             &stretch});
  progress.flush();
  if (made.refusal) return refuse(err, *made.refusal);
  routeFile.commit(routeWrittenText(routeName));
  return afterTheRoute(out, err, source, options, plan, made, stretch);
}

}  // namespace trakmer

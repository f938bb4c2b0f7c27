#include "driver/generator.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "driver/dialog.h"
#include "driver/early_checks.h"
#include "driver/forced_module.h"
#include "driver/left_out_modules.h"
#include "driver/module_choice.h"
#include "driver/pack_files.h"
#include "driver/route_summary.h"
#include "modules/module_copier.h"
#include "pack/catalogue.h"
#include "platform/platform.h"
#include "routeline/console.h"
#include "routeline/replacement_file.h"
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
  TextWriter* routeFile;  // none when the route is only decided
  ModuleStore& modules;
  ProgressWriter& progress;
  const EntryTaken& taken;
  std::uint32_t distance = 0;
  // The lists of a route that ends with a forced end module (catalogueEndingWith).
  std::optional<ModuleCatalogue> endingLists{};
};

void emitModule(RouteAssembly& route, ModuleKind kind, RouteVariant variant,
                const ModuleName& moduleName) {
  ++route.run.summary.modules[static_cast<std::size_t>(kind)][variant];
  if (route.taken) route.taken(listPlace(kind, variant), moduleName);
  TextReader moduleFile = route.modules.open(moduleName.str(), kModulePlaces);
  if (route.routeFile == nullptr) {
    decideModule(moduleFile, route.distance, route.run, route.progress);
    return;
  }
  std::string comment = "//";
  comment.append(moduleName.view());
  comment.append("\r\n");
  route.routeFile->write(comment);
  copyModule(moduleFile, *route.routeFile, route.distance, route.run, route.progress);
}

// Opens moduly.dat only to see that it is there; a stop names the folder searched.
void lookForCatalogue() {
  try {
    TextReader(std::string(kCatalogueName), kCataloguePlaces).close();
  } catch (const RunTimeStop& stop) {
    throw withCatalogueFolder(stop);
  }
}

// Why the names that the command line gives for files to write may not be
// used, or "": told before the questions, so that no answer is wasted.
std::string givenNamesProblem(const RunOptions& options) {
  const auto problemOf = [](const std::string& name) {
    std::string problem = unkeptNameProblem(name);
    return problem.empty() ? outputPlaceProblem(name) : problem;
  };
  if (options.answers.outputName) {
    if (std::string problem = problemOf(*options.answers.outputName); !problem.empty())
      return problem;
  }
  return options.pictureName.empty() ? "" : problemOf(options.pictureName);
}

// --without: reads the catalogue into `catalogue` and leaves the modules out,
// keeping the catalogue as read in `whole`. Returns the refusal, or "".
std::string readCatalogueWithout(const std::vector<std::string>& names, ModuleCatalogue& catalogue,
                                 std::unique_ptr<ModuleCatalogue>& whole) {
  readCatalogue(catalogue);
  whole = std::make_unique<ModuleCatalogue>(catalogue);
  if (const auto problem = leaveOutModules(catalogue, names))
    return leaveOutMessage(*problem) + "; trasa nie powstala";
  // Known now, an empty list of the catalogue's own is refused now too.
  const int empty = firstEmptyRequiredList(catalogue);
  return empty != 0 ? emptyListMessage(empty) + "; trasa nie powstala" : "";
}

}  // namespace

namespace {

// Emits the forced module where the catalogue lets a route take it: as the
// start, or right after a start module of its family; an end module only
// begins the route in its family, and ends it (emitEndModule). Picks no
// module in its place and draws no transition for it.
void emitForcedModule(RouteAssembly& route, const ModuleCatalogue& catalogue, RouteVariant& variant,
                      const ForcedModule& forced, ForcedPlace& place) {
  variant = forcedFamily(forced, variant);
  if (forced.kind != ModuleKind::start) {
    emitModule(route, ModuleKind::start, variant,
               pickStartModule(catalogue, variant, route.run.randomSource));
  }
  if (endsWithForced(&forced)) return;
  place.from = route.distance;
  emitModule(route, forced.kind, variant, forced.name);
  place.to = route.distance;
  if (forced.kind == ModuleKind::transition) variant = 1 - variant;
}

// Emits the end module: the forced one where the route ends with it, else a drawn one.
void emitEndModule(RouteAssembly& route, const ModuleCatalogue& catalogue, RouteVariant variant,
                   const ForcedModule* forced, ForcedPlace* place) {
  if (!endsWithForced(forced)) {
    emitModule(route, ModuleKind::end, variant,
               pickEndModule(catalogue, variant, route.run.randomSource));
    return;
  }
  place->from = route.distance;
  emitModule(route, ModuleKind::end, variant, forced->name);
  place->to = route.distance;
}

}  // namespace

void readCatalogue(ModuleCatalogue& catalogue) {
  TextReader file(std::string(kCatalogueName), kCataloguePlaces);
  loadCatalogue(file, catalogue);
}

RunStart::RunStart(RandomSource& source) : run(source) {
  randomize(source);
  variant = chancePercent(source, 50) ? 1 : 0;
}

std::string RunStart::answer(const ModuleCatalogue& catalogue, TrainKind train,
                             std::uint32_t kilometres) {
  run.trainKind = train;
  targetLength = kLengthPerKm * kilometres;
  const int empty = firstEmptyRequiredList(catalogue);
  return empty != 0 ? emptyListMessage(empty) + "; trasa nie powstala" : "";
}

std::uint32_t assembleRoute(const ModuleCatalogue& catalogue, RouteVariant& variant,
                            std::uint32_t targetLength, RunState& run, TextWriter* routeFile,
                            ModuleStore& modules, ProgressWriter& progress, std::string& refusal,
                            const EntryTaken& taken, const ForcedModule* forced,
                            ForcedPlace* place) {
  RandomSource& source = run.randomSource;
  RouteAssembly route{run, routeFile, modules, progress, taken};
  if (forced == nullptr) {
    emitModule(route, ModuleKind::start, variant, pickStartModule(catalogue, variant, source));
  } else {
    emitForcedModule(route, catalogue, variant, *forced, *place);
  }
  // A route that ends with a forced end module stays in a family that holds it.
  const ModuleCatalogue& lists =
      endsWithForced(forced) ? route.endingLists.emplace(catalogueEndingWith(catalogue, *forced))
                             : catalogue;
  int withoutLength = 0;
  while (route.distance < targetLength) {
    const std::uint32_t before = route.distance;
    const RouteVariant from = variant;
    const ModuleName name = chancePercent(source, 5) ? pickTransitionModule(lists, variant, source)
                                                     : pickOrdinaryModule(lists, variant, source);
    // Only a transition switches the variant: without one, an ordinary module came.
    emitModule(route, variant != from ? ModuleKind::transition : ModuleKind::ordinary, from, name);
    withoutLength = route.distance == before ? withoutLength + 1 : 0;
    if (withoutLength == kMaxModulesWithoutLength) {
      refusal = std::to_string(kMaxModulesWithoutLength) +
                " modulow z rzedu nie wydluzylo trasy (//*dlugosc 0?); trasa nie powstala";
      return route.distance;
    }
  }
  emitEndModule(route, catalogue, variant, forced, place);
  return route.distance;
}

int runTrakmer(std::istream& in, std::ostream& out, std::ostream& err, RandomSource& source,
               const RunOptions& options) {
  // A quiet run shows neither banner, nor questions, nor stars.
  SilentBuffer silence;
  std::ostream silent(&silence);
  std::ostream& console = options.quiet ? silent : out;
  consoleWriteLine(console, kBannerTitle, kDialogPlace);
  consoleWriteLine(console, kBannerNotice, kDialogPlace);
  if (options.catalogueFirst) lookForCatalogue();
  if (options.filesToWriteFirst) tryFilesToWrite(kRoutePlaces);
  // With --without or --with the catalogue is read before the questions, so
  // that a name it does not hold is refused before an answer is wasted.
  const bool catalogueBeforeQuestions =
      !options.withoutModules.empty() || !options.withModule.empty();
  ModuleCatalogue catalogue;
  std::unique_ptr<ModuleCatalogue> whole;
  if (!options.withoutModules.empty()) {
    if (const std::string refused = readCatalogueWithout(options.withoutModules, catalogue, whole);
        !refused.empty()) {
      writeDiagnostic(err, refused);
      return kRunRefused;
    }
  } else if (catalogueBeforeQuestions) {
    readCatalogue(catalogue);
  }
  RunStart start(source);
  if (const std::string problem = givenNamesProblem(options); !problem.empty()) {
    writeDiagnostic(err, problem + "; trasa nie powstala");
    return kRunRefused;
  }
  std::optional<ForcedModule> forced;
  if (!options.withModule.empty()) {
    std::string refusal;
    forced = findForcedModule(catalogue, options.withModule, refusal);
    if (!forced) {
      writeDiagnostic(err, refusal);
      return kRunRefused;
    }
    if (const std::string note = forcedNameNote(*forced); !note.empty()) writeDiagnostic(err, note);
  }

  const std::optional<RouteSettings> settings = askRouteSettings(in, console, options.answers);
  if (!settings) {
    writeDiagnostic(err,
                    "brak odpowiedzi o/p: nie wiem, jaki pociag prowadzic; trasa nie powstala");
    return kRunRefused;
  }
  if (settings->outputName.size() > kMaxLineLength) {
    // Cut short, the name could lead to another file than the one asked for.
    writeDiagnostic(err, "nazwa pliku trasy ma ponad " + std::to_string(kMaxLineLength) +
                             " znakow; trasa nie powstala");
    return kRunRefused;
  }
  if (const std::string problem = unkeptNameProblem(settings->outputName); !problem.empty()) {
    writeDiagnostic(err, problem + "; trasa nie powstala");
    return kRunRefused;
  }
  if (!catalogueBeforeQuestions) readCatalogue(catalogue);
  // The files of the pack are guarded whether or not the route takes them.
  const ModuleCatalogue& asRead = whole ? *whole : catalogue;
  if (const std::string refused =
          start.answer(catalogue, settings->trainKind, settings->targetLength);
      !refused.empty()) {
    writeDiagnostic(err, refused);
    return kRunRefused;
  }
  if (const auto packFile = packFileReachedBy(settings->outputName, asRead)) {
    writeDiagnostic(err, settings->outputName + ": to ten sam plik co " + *packFile +
                             ", ktory program czyta; trasa nie powstala");
    return kRunRefused;
  }
  if (const std::string problem = outputPlaceProblem(settings->outputName); !problem.empty()) {
    writeDiagnostic(err, problem + "; trasa nie powstala");
    return kRunRefused;
  }
  if (!options.pictureName.empty()) {
    const std::string problem =
        pictureNameProblem(options.pictureName, settings->outputName, asRead);
    if (!problem.empty()) {
      writeDiagnostic(err, problem + "; trasa nie powstala");
      return kRunRefused;
    }
  }

  ReplacementFile routeFile(settings->outputName, kRoutePlaces);
  std::string refusal;
  ForcedPlace place;
  RunState& run = start.run;
  ModuleStore modules;
  ProgressWriter progress(console, options.consoleReader);
  const std::uint32_t distance =
      assembleRoute(catalogue, start.variant, start.targetLength, run, &routeFile.writer(), modules,
                    progress, refusal, {}, forced ? &*forced : nullptr, &place);
  progress.flush();
  if (!refusal.empty()) {
    writeDiagnostic(err, refusal);
    return kRunRefused;
  }
  // Once the route is in place, what an interrupt or a stop says tells so,
  // since "przerwano" or the stop alone would read like a lost run.
  const std::string routeWritten =
      "trasa " + settings->outputName + " zapisana, dzwieki.dat bez zmian";
  const std::string bothWritten = "trasa " + settings->outputName + " i dzwieki.dat zapisane";
  routeFile.commit(routeWritten);
  bool soundsWritten = false;
  try {
    ConsoleDiagnostics diagnostics(err);
    std::optional<RunTimeStop> soundStop;
    try {
      soundsWritten = soundSetup(run.trainKind, source, out, diagnostics, bothWritten);
    } catch (const RunTimeStop& stop) {
      soundStop = stop;  // the route is in place all the same: where the module stands still tells
    }
    if (forced)
      consoleWriteLine(out, platform::textForConsole(forcedPlaceText(*forced, place)),
                       kReportPlace);
    if (soundStop) throw *soundStop;
    if (options.summary)
      consoleWrite(out, summaryText(run.summary, distance, leftOutEntries(options.withoutModules)),
                   kReportPlace);
    return options.afterRoute ? options.afterRoute(settings->outputName, run.trainKind) : 0;
  } catch (const RunTimeStop& stop) {
    throw RunTimeStop{
        stop.code, stop.place,
        std::string(stop.what()) + "; " + (soundsWritten ? bothWritten : routeWritten)};
  }
}

}  // namespace trakmer

#include "app/check_command.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/dry_run_progress.h"
#include "check/catalogue_check.h"
#include "check/compiler_style.h"
#include "check/pack_check.h"
#include "console/console.h"
#include "driver/dry_run.h"
#include "driver/left_out_modules.h"
#include "messages/translation.h"

namespace trakmer {

namespace {

constexpr std::uint32_t kDryRunLengths[] = {1, 10, 100, 1000};

// A way in which dry runs end, with how many ended so, the first of them and
// the line of the catalogue that it points to.
struct DryRunEnding {
  int count = 0;
  DryRun first;
  LineNumber line = 0;
};

// The catalogue entry that a dry run took last: its list's number, 0 for none.
struct LastTaken {
  int listNumber = 0;
  std::string name;
};

// The line of the catalogue that the end of a dry run points to: the entry of
// the module that it stopped in, the header of the list of the last module
// before 1000 that added no length, or the first empty list that a route needs.
LineNumber lineOfEnding(const DryRunOutcome& outcome, const LastTaken& last,
                        const ModuleCatalogue& catalogue, const CatalogueLayout& layout) {
  if (last.listNumber == 0) return catalogueLine(layout, firstEmptyRequiredList(catalogue));
  if (outcome.code == kRefused) return catalogueLine(layout, last.listNumber);
  return catalogueLine(layout, last.listNumber, last.name);
}

// What the dry runs gave: the ways they ended but well (by message, in a fixed
// order), the entries they took and how many ran.
struct DryRunResults {
  std::map<std::string, DryRunEnding> stops;
  std::set<std::pair<int, std::string>> picked;
  int made = 0;
};

// Runs the dry runs of `request` on `catalogue`, showing their progress.
DryRunResults makeDryRuns(const ModuleCatalogue& catalogue, const CatalogueLayout& layout,
                          const PackCheckRequest& request) {
  std::vector<std::uint32_t> lengths(std::begin(kDryRunLengths), std::end(kDryRunLengths));
  if (request.kilometres) lengths = {*request.kilometres};
  DryRunResults results;
  LastTaken last;
  const EntryTaken taken = [&](int listNumber, const ModuleName& name) {
    results.picked.insert({listNumber, name.str()});
    last = {listNumber, name.str()};
  };
  DryRunProgress progress(request.progress, request.runs * 2 * static_cast<int>(lengths.size()));
  // Every run takes modules of the same pack: each is read once, as far as the store holds them.
  ModuleStore modules;
  for (int seed = 1; seed <= request.runs; ++seed) {
    for (const TrainKind train : {TrainKind::stopping, TrainKind::fast}) {
      for (const std::uint32_t length : lengths) {
        const DryRun run{static_cast<std::uint64_t>(seed), length, train};
        last = {};
        const DryRunOutcome outcome = dryRun(catalogue, run, taken, {.modules = &modules});
        progress.update(++results.made);
        if (outcome.code == 0) continue;
        DryRunEnding& ending = results.stops[outcome.message];
        if (ending.count++ == 0) {
          ending.first = run;
          ending.line = lineOfEnding(outcome, last, catalogue, layout);
        }
      }
    }
  }
  return results;
}

// Runs the dry runs and reports how they ended, at the lines of the catalogue
// `file`; returns how many ran.
int reportDryRuns(const ModuleCatalogue& catalogue, const CatalogueLayout& layout,
                  const std::string& file, const PackCheckRequest& request,
                  DiagnosticSink& diagnostics) {
  const DryRunResults results = makeDryRuns(catalogue, layout, request);
  for (const auto& [message, ending] : results.stops) {
    const std::string among =
        trn("%2$d of %1$d run", "%2$d of %1$d runs", results.made, ending.count);
    diagnostics.report(
        {file, ending.line, Severity::error, tr("a dry run stops: %s (%s)", message, among)});
    diagnostics.report(
        {file, ending.line, Severity::note,
         tr("repeat it with: %s",
            dryRunCommand(ending.first, request.directory, {false, "", request.withoutModules}))});
  }
  const std::vector<std::string> leftOut = leftOutEntries(request.withoutModules);
  reportUnpickedEntries(file, layout, results.picked, results.made, diagnostics,
                        {leftOut.begin(), leftOut.end()});
  return results.made;
}

// The dry runs of a catalogue with the modules of --without left out; none,
// with an error, where it cannot be done.
int reportDryRunsWithout(const ModuleCatalogue& catalogue, const CatalogueLayout& layout,
                         const std::string& file, const PackCheckRequest& request,
                         DiagnosticSink& diagnostics) {
  const auto taken = std::make_unique<ModuleCatalogue>(catalogue);
  const std::optional<LeaveOutProblem> problem = leaveOutModules(*taken, request.withoutModules);
  if (!problem) return reportDryRuns(*taken, layout, file, request, diagnostics);
  if (problem->emptiedList != 0) {
    diagnostics.report(
        {file, catalogueLine(layout, problem->emptiedList), Severity::error,
         tr("--without leaves %s empty; no dry run made", listDescription(problem->emptiedList))});
  } else {
    diagnostics.report(
        {file, 0, Severity::error,
         problem->meant.empty()
             ? tr("--without %s: no entry of the catalogue is named so; no dry run made",
                  quoted(problem->name))
             : tr("--without %s: no entry of the catalogue is named so (did you mean: %s?); no "
                  "dry run made",
                  quoted(problem->name), problem->meant)});
  }
  return 0;
}

}  // namespace

int runPackCheck(const PackCheckRequest& request, std::ostream& out) {
  CompilerStyleDiagnostics counted(out);
  FindingsFromDirectory diagnostics(request.directory, counted);
  // The catalogue as the check read it; one that could not be read has no lists to run.
  const auto catalogue = std::make_unique<ModuleCatalogue>();
  CatalogueLayout layout;
  const PackRead read = checkPack(diagnostics, catalogue.get(), &layout);
  const int filesRead = read.files;
  const int made =
      request.runs > 0 && read.catalogue
          ? reportDryRunsWithout(*catalogue, layout, read.catalogueName, request, diagnostics)
          : 0;
  std::string summary = trn("%d file read", "%d files read", filesRead) + ", " +
                        trn("%d error", "%d errors", counted.errors()) + ", " +
                        trn("%d warning", "%d warnings", counted.warnings());
  if (made > 0) summary += ", " + trn("%d dry run", "%d dry runs", made);
  consoleWriteLine(out, summary, kCheckOutputPlace);
  return counted.errors() > 0 ? kCheckFoundErrors : 0;
}

}  // namespace trakmer

#include "app/gallery_command.h"

#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "app/dry_run_progress.h"
#include "console/console.h"
#include "console/diagnostics.h"
#include "driver/dialog.h"
#include "driver/dry_run.h"
#include "driver/early_checks.h"
#include "driver/forced_module.h"
#include "driver/generator.h"
#include "driver/left_out_modules.h"
#include "driver/pack_files.h"
#include "driver/route_summary.h"
#include "files/replacement_file.h"
#include "messages/translation.h"
#include "platform/platform.h"
#include "plot/gallery_page.h"
#include "plot/profile_svg.h"
#include "plot/route_profile.h"
#include "plot/run_plot.h"

namespace trakmer {

namespace {

constexpr FilePlaces kPagePlaces{kPlotUnit, 0x0400};
constexpr StopPlace kStandardOutputPlace{kPlotUnit, 0x0501};

constexpr ProgressWords kGalleryWords{msg("gallery: route %d of %d"), msg("%s to go")};

// The most seeds that the message about routes not made names.
constexpr std::size_t kSeedsNamed = 10;

// Where the page goes: a file, replaced once complete, or standard output.
class PageOutput {
 public:
  PageOutput(const std::string& name, std::ostream& out) : out_(out) {
    if (name != "-") file_ = std::make_unique<ReplacementFile>(name, kPagePlaces);
  }
  void write(std::string_view text) {
    if (file_) return file_->writer().write(text);
    consoleWrite(out_, text, kStandardOutputPlace);
  }
  void commit() {
    if (file_) file_->commit();
  }

 private:
  std::ostream& out_;
  std::unique_ptr<ReplacementFile> file_;  // none for standard output
};

// `why` the gallery was refused, and that no page was made.
Refusal noGalleryMade(const std::string& why) {
  return Refusal{tr("%s; no gallery was made", why)};
}

// The catalogue of a gallery's runs, and the one its files are guarded by.
struct GalleryPack {
  std::unique_ptr<ModuleCatalogue> whole = std::make_unique<ModuleCatalogue>();
  std::unique_ptr<ModuleCatalogue> taken;  // with the modules of --without left out
  std::optional<ForcedModule> forced;
};

// Reads the catalogue and finds what the request names in it; refuses where
// no route of the gallery could be made.
Refused preparePack(const GalleryRequest& request, const std::string& page, GalleryPack& pack) {
  readCatalogue(*pack.whole);
  pack.taken = std::make_unique<ModuleCatalogue>(*pack.whole);
  if (const auto problem = leaveOutModules(*pack.taken, request.withoutModules))
    return noGalleryMade(leaveOutMessage(*problem));
  if (const int empty = firstEmptyRequiredList(*pack.taken); empty != 0)
    return noGalleryMade(emptyListMessage(empty));
  if (!request.withModule.empty()) {
    pack.forced = findForcedModule(*pack.taken, request.withModule);
    if (!pack.forced) return noForcedModule(*pack.taken, request.withModule);
  }
  if (page == "-") return std::nullopt;
  // The page is an output like a route or a picture, and meets their rules.
  if (Refused refused = unkeptNameProblem(page)) return noGalleryMade(refused->message);
  if (platform::nameTooLong(page)) return noGalleryMade(nameTooLongMessage(page));
  if (const auto packFile = packFileReachedBy(page, *pack.whole))
    return noGalleryMade(sameAsPackFile(page, *packFile));
  if (Refused refused = outputEntryProblem(page)) return noGalleryMade(refused->message);
  return std::nullopt;
}

// What all the routes of the page have in common.
std::vector<GalleryFact> commonFacts(const GalleryRequest& request, const RouteSettings& settings) {
  const std::uint64_t last = request.firstSeed + static_cast<std::uint64_t>(request.routes - 1);
  std::vector<GalleryFact> facts = {
      {tr("seeds"), request.routes == 1 ? std::to_string(last)
                                        : tr("from %s to %s", std::to_string(request.firstSeed),
                                             std::to_string(last))},
      {tr("length"), std::to_string(settings.targetLength) + " km"},
      {tr("train"), settings.trainKind == TrainKind::stopping ? tr("stopping") : tr("fast")},
  };
  if (!request.withModule.empty()) facts.push_back({tr("with the module"), request.withModule});
  if (!request.withoutModules.empty())
    facts.push_back({tr(kLeftOutLine), listed(leftOutEntries(request.withoutModules))});
  return facts;
}

// The route of `run`, made in memory, as the page shows it.
GalleryRoute galleryRoute(const GalleryRequest& request, const GalleryPack& pack, const DryRun& run,
                          ModuleStore& modules) {
  GalleryRoute route;
  route.seed = run.seed;
  route.command =
      dryRunCommand(run, request.directory, {true, request.withModule, request.withoutModules});
  std::string text;
  const DryRunOutcome outcome = dryRun(
      *pack.taken, run, [&](int, const ModuleName& name) { route.modules.push_back(name.str()); },
      {pack.forced ? &*pack.forced : nullptr, &text, &modules});
  if (outcome.code != 0) {
    route.failure = outcome.message;
    return route;
  }
  TextReader reader = TextReader::fromString(std::move(text), std::string(kDefaultRouteName));
  const RouteProfile profile = readRouteProfile(reader);
  route.picture = profileSvg(
      profile, {std::string(kDefaultRouteName), std::to_string(run.seed), plotTrain(run.train)});
  for (SummaryLine& line : summaryLines(outcome.summary, outcome.modules, outcome.distance))
    route.facts.push_back({std::move(line.what), std::move(line.value)});
  if (pack.forced)
    route.facts.push_back({"--with", forcedStretchText(*pack.forced, outcome.stretch)});
  return route;
}

// Tells on `err` of the routes that could not be made, by what their runs said.
void reportFailures(const std::map<std::string, std::vector<std::string>>& failures,
                    std::ostream& err) {
  for (const auto& [message, seeds] : failures) {
    std::vector<std::string> named(seeds.begin(),
                                   seeds.begin() + std::min(seeds.size(), kSeedsNamed));
    if (seeds.size() > kSeedsNamed) named.push_back("...");
    writeDiagnostic(err, tr("gallery: no route for the seeds %s: %s", listed(named), message));
  }
}

}  // namespace

int runGallery(const GalleryRequest& request, std::istream& in, std::ostream& out,
               std::ostream& err, std::string& written) {
  const std::string page = request.answers.outputName.value_or(std::string(kGalleryPageName));
  GalleryPack pack;
  if (const Refused refused = preparePack(request, page, pack)) return refuse(err, *refused);
  GivenAnswers answers = request.answers;
  answers.outputName = page;  // the page is no route: its name is not asked
  // Questions on standard output would end up in a page that goes there.
  const std::optional<RouteSettings> settings =
      askRouteSettings(in, page == "-" ? err : out, answers);
  if (!settings)
    return refuse(err, noGalleryMade(tr("no o/p answer: the train to drive is not known")));
  PageOutput output(page, out);
  output.write(galleryPageStart(commonFacts(request, *settings)));
  std::map<std::string, std::vector<std::string>> failures;
  // Every route takes modules of the same pack: each is read once, as far as the store holds them.
  ModuleStore modules;
  {
    DryRunProgress progress(request.progress, request.routes, std::chrono::steady_clock::now,
                            kGalleryWords);
    for (int i = 0; i < request.routes; ++i) {
      // Seeds follow one another as the numbers of 64 bits do, 0 after the largest.
      const DryRun run{request.firstSeed + static_cast<std::uint64_t>(i), settings->targetLength,
                       settings->trainKind};
      const GalleryRoute route = galleryRoute(request, pack, run, modules);
      if (route.picture.empty()) failures[route.failure].push_back(std::to_string(run.seed));
      output.write(galleryRouteSection(route));
      progress.update(i + 1);
    }
  }
  output.write(galleryPageEnd());
  output.commit();
  if (page != "-") written = page;
  reportFailures(failures, err);
  return failures.empty() ? 0 : kRefused;
}

}  // namespace trakmer

#include "plot/run_plot.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "console/console.h"
#include "console/diagnostics.h"
#include "files/replacement_file.h"
#include "files/same_file.h"
#include "files/text_file.h"
#include "messages/translation.h"
#include "platform/platform.h"
#include "plot/position_order.h"
#include "plot/profile_csv.h"
#include "plot/route_profile.h"

namespace trakmer {

namespace {

constexpr FilePlaces kRoutePlaces{kPlotUnit, 0x0100};
constexpr FilePlaces kOutputPlaces{kPlotUnit, 0x0200};
constexpr StopPlace kStandardOutputPlace{kPlotUnit, 0x0301};

// What the route file holds that a person should know before trusting the picture.
// `unclosedZone` is the message of a zone left open: a route's, or a module's,
// whose copy names the module's own lines.
void reportProblems(const RouteFacts& profile, const std::string& route,
                    std::string_view unclosedZone, DiagnosticSink& diagnostics) {
  if (profile.lineFeedLine != 0) {
    diagnostics.report({route, profile.lineFeedLine, Severity::warning,
                        tr("an LF in the line: the lines of a route file end with CR LF, not LF "
                           "alone")});
  }
  const PassedOver& passed = profile.passedOver;
  if (passed.count > 0) {
    diagnostics.report({route, passed.firstLine, Severity::warning,
                        tr("%s; the picture passes over such lines (%d in all)", passed.firstReason,
                           passed.count)});
  }
  if (profile.unclosedZoneLine != 0) {
    diagnostics.report({route, profile.unclosedZoneLine, Severity::warning, tr(unclosedZone)});
  }
}

// The route file's own name, without its directory.
std::string fileNameOf(const std::string& path) {
  return path.substr(platform::lastNamePartAt(path));
}

void writeOutput(const std::string& path, const std::string& text, std::ostream& out) {
  if (path == "-") return consoleWrite(out, text, kStandardOutputPlace);
  ReplacementFile file(path, kOutputPlaces);
  file.writer().write(text);
  file.commit();
}

int refuseWithoutRecords(const std::string& route, std::ostream& err) {
  return refuse(err,
                {tr("%s: no speed records 'z_p, this is no route; no picture was made", route)});
}

// Writes the CSV whose records `fill` hands over to `output`; false, with
// nothing put in place, when `fill` fails.
template <typename Fill>
bool writeCsv(const std::string& output, std::ostream& out, Fill fill) {
  if (output == "-") {
    ProfileCsv csv([&](std::string_view bytes) { consoleWrite(out, bytes, kStandardOutputPlace); });
    if (!fill(csv)) return false;
    csv.finish();
    return true;
  }
  ReplacementFile file(output, kOutputPlaces);
  ProfileCsv csv([&](std::string_view bytes) { file.writer().write(bytes); });
  if (!fill(csv)) return false;
  csv.finish();
  file.commit();
  return true;
}

// The picture or CSV of a profile held in memory.
int writeProfile(const RouteProfile& profile, const PlotRequest& request, const PlotTitle& title,
                 const std::string& output, std::ostream& out) {
  if (request.format == PlotFormat::svg) {
    writeOutput(output, profileSvg(profile, title), out);
  } else {
    writeCsv(output, out, [&](ProfileSink& csv) {
      replayProfile(profile, csv);
      return true;
    });
  }
  return 0;
}

// The state of a route file when its reading began, held to its end: a file
// replaced, cut short or edited while it is read gives a picture of neither.
using StateAtStart = std::optional<platform::FileState>;

// Closes the route once read; false, once said, when it is no longer the
// file it was when its reading began, or when two readings of it differed
// (`sameReadings` false). `changed` is the message then, of the file's name.
bool closeUnchanged(
    TextReader& route, const StateAtStart& atStart, std::ostream& err, bool sameReadings = true,
    std::string_view changed = msg("%s: the file changed while it was read; no picture was made")) {
  const bool unchanged = sameReadings && route.unchangedSince(atStart);
  route.close();
  if (!unchanged) writeDiagnostic(err, tr(changed, route.name()));
  return unchanged;
}

// A module is small: it is copied into memory and drawn from there.
int plotModule(TextReader& route, const StateAtStart& atStart, const PlotRequest& request,
               PlotTitle title, const std::string& output, std::ostream& out, std::ostream& err) {
  // Through a second reader, which the copy closes, so that the route's own
  // reader still tells whether the file changed.
  TextReader module = route.reopen();
  const std::vector<LineFinding> findings =
      request.moduleFindings ? request.moduleFindings(module) : std::vector<LineFinding>{};
  const ModuleProfile drawn = moduleProfile(module, request.moduleCopy, findings);
  const RouteProfile& profile = drawn.profile;
  if (!closeUnchanged(route, atStart, err)) return kRefused;
  ConsoleDiagnostics diagnostics(err);
  reportProblems(profile, request.routePath,
                 msg("the limit zone opened here does not close before the module's end"),
                 diagnostics);
  if (profile.records.empty()) return refuseWithoutRecords(request.routePath, err);
  title.moduleLength = drawn.moduleLength;
  title.moduleLastPosition = drawn.lastPosition;
  // The seed and train of the copy, so that the picture can be made again.
  title.seed = std::to_string(request.moduleCopy.seed);
  title.train =
      request.moduleCopy.train == TrainKind::stopping ? PlotTrain::stopping : PlotTrain::fast;
  return writeProfile(profile, request, title, output, out);
}

// The first reading of a route: what its picture must know before it draws
// (the scale of its speeds, the number of its modules), and all the route
// shows as long as that stays within `budget` bytes, so that a route of the
// usual size is drawn from this one reading.
struct FirstReading final : ProfileSink {
  explicit FirstReading(std::size_t bytes) : budget(bytes) {}
  std::size_t budget;
  std::size_t used = 0;
  bool whole = true;  // `profile` holds all the route shows
  RouteProfile profile;
  std::int64_t records = 0;
  int modules = 0;
  std::int32_t fastestKmh = 0;

  void record(const SpeedRecord& record, std::string_view) override {
    ++records;
    fastestKmh = std::max(fastestKmh, record.speedKmh);
    if (keep(sizeof record)) profile.records.push_back(record);
  }
  void moduleStart(const ModuleMark& mark) override {
    ++modules;
    if (keep(sizeof mark + mark.name.size())) profile.modules.push_back(mark);
  }
  void station(const StationMark& mark) override {
    if (keep(sizeof mark)) profile.stations.push_back(mark);
  }
  void signal(const SignalMark& mark) override {
    if (keep(sizeof mark)) profile.signals.push_back(mark);
  }
  void zone(const LimitZone& zone) override {
    if (keep(sizeof zone)) profile.zones.push_back(zone);
  }

  bool keep(std::size_t bytes) {
    if (!whole) return false;
    used += bytes;
    if (used <= budget) return true;
    whole = false;
    profile = RouteProfile{};
    return false;
  }
};

bool sameFacts(const RouteFacts& a, const RouteFacts& b) {
  return a.lines == b.lines && a.firstPosition == b.firstPosition &&
         a.lastPosition == b.lastPosition && a.passedOver.count == b.passedOver.count &&
         a.unclosedZoneLine == b.unclosedZoneLine && a.lineFeedLine == b.lineFeedLine;
}

// Reads the route a second time into `sink`, its records in position order.
// False, once said, when the file is no longer what the first reading found.
bool readAgain(TextReader& route, const StateAtStart& atStart, const RouteFacts& first,
               const RecordRuns& runs, ProfileSink& sink, std::ostream& err) {
  const RouteFacts second = readInPositionOrder(route, runs, sink);
  return closeUnchanged(route, atStart, err, sameFacts(first, second));
}

// A route may be of any length. One that shows more than the request holds is
// read once for the scale of its picture and once more to draw it or write its
// CSV, which keep only what they show.
int plotRoute(TextReader& route, const StateAtStart& atStart, const PlotRequest& request,
              const PlotTitle& title, const std::string& output, std::ostream& out,
              std::ostream& err) {
  FirstReading first(request.heldBytes);
  RecordRuns runs;
  const RouteFacts facts = surveyRouteFile(route, first, runs);
  ConsoleDiagnostics diagnostics(err);
  reportProblems(facts, request.routePath,
                 msg("the limit zone opened here does not close before the route's end"),
                 diagnostics);
  if (first.records == 0) return refuseWithoutRecords(request.routePath, err);
  if (first.whole) {
    if (!closeUnchanged(route, atStart, err)) return kRefused;
    static_cast<RouteFacts&>(first.profile) = facts;
    sortByPosition(first.profile.records);
    return writeProfile(first.profile, request, title, output, out);
  }
  if (request.betweenReadings) request.betweenReadings();
  if (request.format == PlotFormat::svg) {
    ProfilePicture picture(
        {facts.firstPosition, facts.lastPosition, first.fastestKmh, first.modules, false});
    if (!readAgain(route, atStart, facts, runs, picture, err)) return kRefused;
    writeOutput(output, picture.document(title), out);
    return 0;
  }
  const bool written = writeCsv(output, out, [&](ProfileSink& csv) {
    return readAgain(route, atStart, facts, runs, csv, err);
  });
  return written ? 0 : kRefused;
}

}  // namespace

std::string defaultPlotPath(const std::string& routePath, PlotFormat format) {
  const char* extension = format == PlotFormat::svg ? ".svg" : ".csv";
  // The extension is the last dot of the file's own name and what follows,
  // unless that dot begins the name (".trasa") or the name is "..".
  const std::size_t nameAt = platform::lastNamePartAt(routePath);
  const std::size_t dot = routePath.rfind('.');
  const std::string_view name = std::string_view(routePath).substr(nameAt);
  const bool hasExtension = dot != std::string::npos && dot > nameAt && name != "..";
  const std::string path = (hasExtension ? routePath.substr(0, dot) : routePath) + extension;
  return path == routePath ? routePath + extension : path;
}

int runPlot(const PlotRequest& request, std::ostream& out, std::ostream& err) {
  const std::string output = request.outputPath.empty()
                                 ? defaultPlotPath(request.routePath, request.format)
                                 : request.outputPath;
  // By the rule of the route's own guard: a name in another letter case is the route too.
  if (output != "-" && reachSameFile(output, request.routePath)) {
    return refuse(err, {pictureOverRouteMessage(output)});
  }
  TextReader route(request.routePath, kRoutePlaces);
  const StateAtStart atStart = route.fileState();
  const PlotTitle title{platform::textAsUtf8(fileNameOf(request.routePath)), request.seed,
                        request.train};
  if (isModuleFile(route)) return plotModule(route, atStart, request, title, output, out, err);
  return plotRoute(route, atStart, request, title, output, out, err);
}

int runCopy(const CopyRequest& request, std::ostream& out, std::ostream& err) {
  const std::string& output = request.outputPath.empty() ? "-" : request.outputPath;
  if (output != "-" && reachSameFile(output, request.modulePath)) {
    return refuse(
        err,
        {tr("%s: it is the module file; the copy does not replace it, give another name", output)});
  }
  TextReader file(request.modulePath, kRoutePlaces);
  const StateAtStart atStart = file.fileState();
  if (!isModuleFile(file)) {
    return refuse(err, {tr("%s: no line //*dlugosc with a line //*stac after it, this is no "
                           "module; no copy was made",
                           request.modulePath)});
  }
  // Through a second reader, as the picture of a module is made.
  TextReader module = file.reopen();
  const std::string copy = moduleCopyText(module, request.copy);
  if (!closeUnchanged(file, atStart, err, true,
                      msg("%s: the file changed while it was read; no copy was made")))
    return kRefused;
  writeOutput(output, copy, out);
  return 0;
}

int runProfile(const PlotRequest& request, std::ostream& out, std::ostream& err) {
  if (!platform::isRegularFile(request.routePath)) {
    return refuse(err, {tr("%s: the route did not go to a regular file and cannot be read "
                           "again; no picture was made",
                           request.routePath)});
  }
  return runPlot(request, out, err);
}

PlotTrain plotTrain(TrainKind kind) {
  return kind == TrainKind::stopping ? PlotTrain::stopping : PlotTrain::fast;
}

}  // namespace trakmer

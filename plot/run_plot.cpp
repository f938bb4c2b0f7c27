#include "plot/run_plot.h"

#include <filesystem>
#include <system_error>

#include "plot/profile_csv.h"
#include "plot/route_profile.h"
#include "routeline/console.h"
#include "routeline/diagnostics.h"
#include "routeline/replacement_file.h"
#include "routeline/text_file.h"

namespace trakmer {

namespace {

constexpr FilePlaces kRoutePlaces{kPlotUnit, 0x0100};
constexpr FilePlaces kOutputPlaces{kPlotUnit, 0x0200};
constexpr StopPlace kStandardOutputPlace{kPlotUnit, 0x0301};

// What the route file holds that a person should know before trusting the picture.
void reportProblems(const RouteProfile& profile, const std::string& route,
                    DiagnosticSink& diagnostics) {
  if (profile.lineFeedLine != 0) {
    diagnostics.report({route, profile.lineFeedLine, Severity::warning,
                        "znak LF w linii; plik trasy ma konce linii CR LF, a nie samo LF"});
  }
  const PassedOver& passed = profile.passedOver;
  if (passed.count > 0) {
    diagnostics.report({route, passed.firstLine, Severity::warning,
                        passed.firstReason + "; wykres pomija takie linie (w sumie: " +
                            std::to_string(passed.count) + ")"});
  }
  if (profile.unclosedZoneLine != 0) {
    diagnostics.report({route, profile.unclosedZoneLine, Severity::warning,
                        "strefa ograniczenia otwarta tutaj nie zamyka sie do konca trasy"});
  }
}

bool sameFile(const std::string& a, const std::string& b) {
  std::error_code ignored;
  return std::filesystem::equivalent(a, b, ignored);
}

void writeOutput(const std::string& path, const std::string& text, std::ostream& out) {
  if (path == "-") return consoleWrite(out, text, kStandardOutputPlace);
  ReplacementFile file(path, kOutputPlaces);
  file.writer().write(text);
  file.commit();
}

}  // namespace

std::string defaultPlotPath(const std::string& routePath, PlotFormat format) {
  const char* extension = format == PlotFormat::svg ? ".svg" : ".csv";
  std::filesystem::path path(routePath);
  path.replace_extension(extension);
  if (path == std::filesystem::path(routePath)) return routePath + extension;
  return path.string();
}

int runPlot(const PlotRequest& request, std::ostream& out, std::ostream& err) {
  const std::string output = request.outputPath.empty()
                                 ? defaultPlotPath(request.routePath, request.format)
                                 : request.outputPath;
  if (output != "-" && sameFile(output, request.routePath)) {
    writeDiagnostic(err, output + ": to jest plik trasy; wykres go nie zastapi, podaj inna nazwe");
    return kPlotRefused;
  }
  TextReader route(request.routePath, kRoutePlaces);
  const bool module = isModuleFile(route);
  const RouteProfile profile =
      module ? moduleProfile(route, request.moduleCopy) : readRouteProfile(route);
  route.close();
  ConsoleDiagnostics diagnostics(err);
  reportProblems(profile, request.routePath, diagnostics);
  if (profile.records.empty()) {
    writeDiagnostic(err, request.routePath +
                             ": brak rekordow predkosci 'z_p, to nie jest trasa; wykres nie "
                             "powstal");
    return kPlotRefused;
  }
  PlotTitle title{std::filesystem::path(request.routePath).filename().string(), request.seed,
                  request.train};
  if (module) {
    // The seed and train of the copy, so that the picture can be made again.
    title.seed = std::to_string(request.moduleCopy.seed);
    title.train =
        request.moduleCopy.train == TrainKind::stopping ? PlotTrain::stopping : PlotTrain::fast;
  }
  writeOutput(output,
              request.format == PlotFormat::svg ? profileSvg(profile, title) : profileCsv(profile),
              out);
  return 0;
}

int runProfile(const PlotRequest& request, std::ostream& out, std::ostream& err) {
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(request.routePath, ignored)) {
    writeDiagnostic(err, request.routePath +
                             ": trasa nie trafila do zwyklego pliku i nie da sie jej przeczytac "
                             "ponownie; wykres nie powstal");
    return kPlotRefused;
  }
  return runPlot(request, out, err);
}

}  // namespace trakmer

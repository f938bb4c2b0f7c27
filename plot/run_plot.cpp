#include "plot/run_plot.h"

#include <string_view>

#include "platform/platform.h"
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
  platform::FileIdentity first;
  platform::FileIdentity second;
  return platform::identifyFile(a, first) && platform::identifyFile(b, second) && first == second;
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
  PlotTitle title{platform::textAsUtf8(fileNameOf(request.routePath)), request.seed,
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
  if (!platform::isRegularFile(request.routePath)) {
    writeDiagnostic(err, request.routePath +
                             ": trasa nie trafila do zwyklego pliku i nie da sie jej przeczytac "
                             "ponownie; wykres nie powstal");
    return kPlotRefused;
  }
  return runPlot(request, out, err);
}

}  // namespace trakmer

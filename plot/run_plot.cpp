#include "plot/run_plot.h"

#include <filesystem>
#include <system_error>

#include "plot/profile_csv.h"
#include "plot/route_profile.h"
#include "routeline/console.h"
#include "routeline/replacement_file.h"
#include "routeline/text_file.h"

namespace trakmer {

namespace {

constexpr FilePlaces kRoutePlaces{kPlotUnit, 0x0100};
constexpr FilePlaces kOutputPlaces{kPlotUnit, 0x0200};
constexpr StopPlace kStandardOutputPlace{kPlotUnit, 0x0301};

std::string lineName(const std::string& file, int line) {
  return file + ":" + std::to_string(line) + ": ";
}

// What the route file holds that a person should know before trusting the picture.
void reportProblems(const RouteProfile& profile, const std::string& route, std::ostream& err) {
  if (profile.lineFeedLine != 0) {
    writeDiagnostic(err, lineName(route, profile.lineFeedLine) +
                             "ostrzezenie: znak LF w linii; plik trasy ma konce linii CR LF, "
                             "a nie samo LF");
  }
  const PassedOver& passed = profile.passedOver;
  if (passed.count > 0) {
    writeDiagnostic(
        err, lineName(route, passed.firstLine) + "ostrzezenie: " + passed.firstReason +
                 "; wykres pomija takie linie (w sumie: " + std::to_string(passed.count) + ")");
  }
  if (profile.unclosedZoneLine != 0) {
    writeDiagnostic(err, lineName(route, profile.unclosedZoneLine) +
                             "ostrzezenie: strefa ograniczenia otwarta tutaj nie zamyka sie "
                             "do konca trasy");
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
  // A route may come through a pipe: it is no file of the pack.
  TextReader route(request.routePath, kRoutePlaces, platform::Readable::anyFile);
  const RouteProfile profile = readRouteProfile(route);
  route.close();
  reportProblems(profile, request.routePath, err);
  if (profile.records.empty()) {
    writeDiagnostic(err, request.routePath +
                             ": brak rekordow predkosci 'z_p, to nie jest trasa; wykres nie "
                             "powstal");
    return kPlotRefused;
  }
  const PlotTitle title{std::filesystem::path(request.routePath).filename().string(), request.seed,
                        request.train};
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

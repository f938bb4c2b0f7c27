#include "app/commands.h"

#include <optional>
#include <string>

#include "app/check_command.h"
#include "driver/generator.h"
#include "driver/pack_files.h"
#include "platform/platform.h"
#include "plot/run_plot.h"
#include "routeline/console.h"

namespace trakmer {

namespace {

PlotTrain plotTrain(TrainKind kind) {
  return kind == TrainKind::stopping ? PlotTrain::stopping : PlotTrain::fast;
}

// Why the --plot job may not read `route` or write `output`, or "".
std::string plotNamesProblem(const std::string& route, const std::string& output) {
  for (const std::string& name : {route, output}) {
    if (name != "-" && platform::nameTooLong(name)) return name + ": nazwa pliku jest za dluga";
  }
  if (output == "-") return "";
  // The picture is often drawn in the pack's own folder.
  if (const auto packFile = packFileHereReachedBy(output))
    return output + ": to ten sam plik co " + *packFile +
           " z pakietu; wykres go nie zastapi, podaj inna nazwe";
  return outputPlaceProblem(output);
}

// The picture of a route file, with what the command line says of it for the title.
int plotRoute(const CommandLine& command, std::ostream& out, std::ostream& err,
              std::string& written) {
  PlotRequest request = command.plot;
  request.outputPath = command.run.answers.outputName.value_or("");
  if (command.seedGiven) request.seed = std::to_string(command.seed);
  if (command.run.answers.trainKind) request.train = plotTrain(*command.run.answers.trainKind);
  request.moduleCopy = {command.seed, command.run.answers.trainKind.value_or(TrainKind::stopping)};
  const std::string output = request.outputPath.empty()
                                 ? defaultPlotPath(request.routePath, request.format)
                                 : request.outputPath;
  if (const std::string problem = plotNamesProblem(request.routePath, output); !problem.empty()) {
    writeDiagnostic(err, problem + "; wykres nie powstal");
    return kPlotRefused;
  }
  const int code = runPlot(request, out, err);
  if (code == 0 && output != "-") written = output;
  return code;
}

// A route, and with --profile its picture once it is in place.
int makeRoute(const CommandLine& command, std::istream& in, std::ostream& out, std::ostream& err,
              RandomSource& source, std::string& written) {
  RunOptions options = command.run;
  options.pictureName = command.profile;
  options.afterRoute = [&](const std::string& routeName, TrainKind train) {
    written = routeName;
    if (command.profile.empty()) return 0;
    if (platform::namesOwnStream(routeName)) {
      // Read back, the stream would give whatever else it holds besides the route.
      writeDiagnostic(err, routeName +
                               ": trasa poszla wprost do strumienia programu i nie da sie jej "
                               "przeczytac ponownie; wykres nie powstal");
      return kPlotRefused;
    }
    PlotRequest request;
    request.routePath = routeName;
    request.outputPath = command.profile;
    request.seed = std::to_string(command.seed);
    request.train = plotTrain(train);
    return runProfile(request, out, err);
  };
  return runTrakmer(in, out, err, source, options);
}

// The folder that the -C options lead to, as the user gave them: each from
// the one before.
std::string enteredDirectory(const CommandLine& command) {
  std::string directory;
  for (const std::string& next : command.directories) {
    directory = platform::pathInDirectory(directory, next);
  }
  return directory;
}

}  // namespace

int runCommand(const CommandLine& command, std::istream& in, std::ostream& out, std::ostream& err,
               RandomSource& source, std::string* written) {
  std::string name;
  enterDirectory(command);
  int code = 0;
  switch (command.answer) {
    case CommandAnswer::check:
      code = runPackCheck(
          {command.checkRuns, command.run.answers.targetLength, enteredDirectory(command),
           platform::isTerminal(platform::StandardStream::error) ? &err : nullptr},
          out);
      break;
    case CommandAnswer::plot:
      code = plotRoute(command, out, err, name);
      break;
    default:
      code = makeRoute(command, in, out, err, source, name);
  }
  if (written != nullptr) *written = name;
  return code;
}

}  // namespace trakmer

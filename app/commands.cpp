#include "app/commands.h"

#include <string>

#include "app/check_command.h"
#include "driver/generator.h"
#include "platform/platform.h"
#include "plot/run_plot.h"

namespace trakmer {

namespace {

PlotTrain plotTrain(TrainKind kind) {
  return kind == TrainKind::stopping ? PlotTrain::stopping : PlotTrain::fast;
}

// The picture of a route file, with what the command line says of it for the title.
int plotRoute(const CommandLine& command, std::ostream& out, std::ostream& err,
              std::string& written) {
  PlotRequest request = command.plot;
  request.outputPath = command.run.answers.outputName.value_or("");
  if (command.seedGiven) request.seed = std::to_string(command.seed);
  if (command.run.answers.trainKind) request.train = plotTrain(*command.run.answers.trainKind);
  request.moduleCopy = {command.seed, command.run.answers.trainKind.value_or(TrainKind::stopping)};
  const int code = runPlot(request, out, err);
  const std::string output = request.outputPath.empty()
                                 ? defaultPlotPath(request.routePath, request.format)
                                 : request.outputPath;
  if (code == 0 && output != "-") written = output;
  return code;
}

// A route, and with --profile its picture once it is in place.
int makeRoute(const CommandLine& command, std::istream& in, std::ostream& out, std::ostream& err,
              RandomSource& source, std::string& written) {
  RunOptions options = command.run;
  options.afterRoute = [&](const std::string& routeName, TrainKind train) {
    written = routeName;
    if (command.profile.empty()) return 0;
    PlotRequest request;
    request.routePath = routeName;
    request.outputPath = command.profile;
    request.seed = std::to_string(command.seed);
    request.train = plotTrain(train);
    return runProfile(request, out, err);
  };
  return runTrakmer(in, out, err, source, options);
}

}  // namespace

int runCommand(const CommandLine& command, std::istream& in, std::ostream& out, std::ostream& err,
               RandomSource& source, std::string* written) {
  std::string name;
  enterDirectory(command);
  int code = 0;
  switch (command.answer) {
    case CommandAnswer::check:
      code = runPackCheck({command.checkRuns, command.run.answers.targetLength, command.directory,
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

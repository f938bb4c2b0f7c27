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
int plotRoute(const CommandLine& command, std::ostream& out, std::ostream& err) {
  PlotRequest request = command.plot;
  request.outputPath = command.run.answers.outputName.value_or("");
  if (command.seedGiven) request.seed = std::to_string(command.seed);
  if (command.run.answers.trainKind) request.train = plotTrain(*command.run.answers.trainKind);
  request.moduleCopy = {command.seed, command.run.answers.trainKind.value_or(TrainKind::stopping)};
  return runPlot(request, out, err);
}

// A route, and with --profile its picture once it is in place.
int makeRoute(const CommandLine& command, std::istream& in, std::ostream& out, std::ostream& err,
              RandomSource& source) {
  RunOptions options = command.run;
  if (!command.profile.empty()) {
    options.afterRoute = [&](const std::string& routeName, TrainKind train) {
      PlotRequest request;
      request.routePath = routeName;
      request.outputPath = command.profile;
      request.seed = std::to_string(command.seed);
      request.train = plotTrain(train);
      return runProfile(request, out, err);
    };
  }
  return runTrakmer(in, out, err, source, options);
}

}  // namespace

int runCommand(const CommandLine& command, std::istream& in, std::ostream& out, std::ostream& err,
               RandomSource& source) {
  enterDirectory(command);
  switch (command.answer) {
    case CommandAnswer::check:
      return runPackCheck({command.checkRuns, command.run.answers.targetLength, command.directory,
                           platform::isTerminal(platform::StandardStream::error) ? &err : nullptr},
                          out);
    case CommandAnswer::plot:
      return plotRoute(command, out, err);
    default:
      return makeRoute(command, in, out, err, source);
  }
}

}  // namespace trakmer

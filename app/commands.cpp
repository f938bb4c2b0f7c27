#include "app/commands.h"

#include <optional>
#include <string>
#include <string_view>

#include "app/check_command.h"
#include "app/gallery_command.h"
#include "driver/early_checks.h"
#include "driver/generator.h"
#include "driver/pack_files.h"
#include "platform/platform.h"
#include "plot/run_plot.h"
#include "routeline/console.h"

namespace trakmer {

namespace {

// Why the --plot or --copy job may not read `route` or write `output`, or "";
// `made` names what it makes ("wykres", "kopia").
std::string plotNamesProblem(const std::string& route, const std::string& output,
                             std::string_view made) {
  // A name that Windows would not keep as it was typed is refused first.
  if (output != "-") {
    if (std::string problem = unkeptNameProblem(output); !problem.empty()) return problem;
  }
  for (const std::string& name : {route, output}) {
    if (name != "-" && platform::nameTooLong(name)) return name + ": nazwa pliku jest za dluga";
  }
  if (output == "-") return "";
  // The picture is often drawn in the pack's own folder.
  if (const auto packFile = packFileHereReachedBy(output))
    return output + ": to ten sam plik co " + *packFile + " z pakietu; " + std::string(made) +
           " go nie zastapi, podaj inna nazwe";
  return outputPlaceProblem(output);
}

// In a console that the run shares with others (cmd, a terminal), where
// no last line of a window of its own says it, one line on standard error
// names the picture or CSV that --plot or --profile wrote.
void tellWritten(const CommandLine& command, std::ostream& err, const std::string& output,
                 PlotFormat format) {
  if (command.aloneInWindow || output == "-" ||
      !platform::isTerminal(platform::StandardStream::error))
    return;
  writeDiagnostic(err, (format == PlotFormat::csv ? "dane wykresu (CSV) zapisane w pliku "
                                                  : "wykres zapisany w pliku ") +
                           output);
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
  if (const std::string problem = plotNamesProblem(request.routePath, output, "wykres");
      !problem.empty()) {
    writeDiagnostic(err, problem + "; wykres nie powstal");
    return kPlotRefused;
  }
  const int code = runPlot(request, out, err);
  if (code == 0 && output != "-") {
    written = output;
    tellWritten(command, err, output, request.format);
  }
  return code;
}

// The copy of one module, with the seed and train of the command line.
int copyModule(const CommandLine& command, std::ostream& out, std::ostream& err,
               std::string& written) {
  const CopyRequest request{
      command.copy,
      command.run.answers.outputName.value_or(""),
      {command.seed, command.run.answers.trainKind.value_or(TrainKind::stopping)}};
  const std::string& output = request.outputPath;
  if (const std::string problem =
          plotNamesProblem(request.modulePath, output.empty() ? "-" : output, "kopia");
      !problem.empty()) {
    writeDiagnostic(err, problem + "; kopia nie powstala");
    return kPlotRefused;
  }
  const int code = runCopy(request, out, err);
  // Without --seed, the seed of the clock is the one that makes the copy again.
  if (code == 0 && !command.seedGiven)
    writeDiagnostic(err, command.copy + ": kopia z ziarnem " + std::to_string(command.seed) +
                             " (--seed " + std::to_string(command.seed) + " da ja ponownie)");
  if (code == 0 && !output.empty() && output != "-") written = output;
  return code;
}

// A route, and with --profile its picture once it is in place.
int makeRoute(const CommandLine& command, std::istream& in, std::ostream& out, std::ostream& err,
              RandomSource& source, std::string& written) {
  RunOptions options = command.run;
  options.consoleReader = platform::isTerminal(platform::StandardStream::output)
                              ? ConsoleReader::person
                              : ConsoleReader::program;
  options.catalogueFirst = command.aloneInWindow || !command.directories.empty();
  options.filesToWriteFirst = command.aloneInWindow;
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
    const int code = runProfile(request, out, err);
    if (code == 0) tellWritten(command, err, command.profile, PlotFormat::svg);
    return code;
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

// Where dry runs show their progress: standard error when that is a terminal.
std::ostream* progressStream(std::ostream& err) {
  return platform::isTerminal(platform::StandardStream::error) ? &err : nullptr;
}

// The page of --gallery, its routes made as a run of the same options makes them.
int makeGallery(const CommandLine& command, std::istream& in, std::ostream& out, std::ostream& err,
                std::string& written) {
  const GalleryRequest request{command.galleryRoutes,      command.seed,
                               command.run.answers,        command.run.withModule,
                               command.run.withoutModules, enteredDirectory(command),
                               progressStream(err)};
  return runGallery(request, in, out, err, written);
}

}  // namespace

int runCommand(const CommandLine& command, std::istream& in, std::ostream& out, std::ostream& err,
               RandomSource& source, std::string* written) {
  std::string name;
  enterDirectory(command);
  int code = 0;
  switch (command.answer) {
    case CommandAnswer::check:
      code =
          runPackCheck({command.checkRuns, command.run.answers.targetLength,
                        enteredDirectory(command), progressStream(err), command.run.withoutModules},
                       out);
      break;
    case CommandAnswer::plot:
      code = plotRoute(command, out, err, name);
      break;
    case CommandAnswer::copy:
      code = copyModule(command, out, err, name);
      break;
    case CommandAnswer::gallery:
      code = makeGallery(command, in, out, err, name);
      break;
    default:
      code = makeRoute(command, in, out, err, source, name);
  }
  if (written != nullptr) *written = name;
  return code;
}

}  // namespace trakmer

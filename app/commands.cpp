#include "app/commands.h"

#include <optional>
#include <string>
#include <string_view>

#include "app/check_command.h"
#include "app/gallery_command.h"
#include "app/module_findings.h"
#include "console/console.h"
#include "console/diagnostics.h"
#include "driver/early_checks.h"
#include "driver/generator.h"
#include "driver/pack_files.h"
#include "messages/translation.h"
#include "platform/platform.h"
#include "plot/run_plot.h"

namespace trakmer {

namespace {

// The refusal of a --plot or --copy job that may not read `route` or write
// `output`, ending with `consequence` (a message of the refusal's own);
// `overPackFile` says that what it makes would replace a file of the pack (a
// message of the output's name and that file's).
Refused plotNamesProblem(const std::string& route, const std::string& output,
                         std::string_view overPackFile, std::string_view consequence) {
  const auto ending = [&](Refusal refusal) {
    refusal.message = tr(consequence, refusal.message);
    return refusal;
  };
  // A name that Windows would not keep as it was typed is refused first.
  if (output != "-") {
    if (Refused refused = unkeptNameProblem(output)) return ending(*refused);
  }
  for (const std::string& name : {route, output}) {
    if (name != "-" && platform::nameTooLong(name)) return ending({nameTooLongMessage(name)});
  }
  if (output == "-") return std::nullopt;
  // The picture is often drawn in the pack's own folder.
  if (const auto packFile = packFileHereReachedBy(output))
    return ending({tr(overPackFile, output, *packFile)});
  if (Refused refused = outputEntryProblem(output)) return ending(*refused);
  return std::nullopt;
}

// In a console that the run shares with others (cmd, a terminal), where
// no last line of a window of its own says it, one line on standard error
// names the picture or CSV that --plot or --profile wrote.
void tellWritten(const CommandLine& command, std::ostream& err, const std::string& output,
                 PlotFormat format) {
  if (command.aloneInWindow || output == "-" ||
      !platform::isTerminal(platform::StandardStream::error))
    return;
  writeDiagnostic(err, format == PlotFormat::csv ? tr("picture data (CSV) written to %s", output)
                                                 : tr("picture written to %s", output));
}

// The picture of a route file, with what the command line says of it for the title.
int plotRoute(const CommandLine& command, std::ostream& out, std::ostream& err,
              std::string& written) {
  PlotRequest request = command.plot;
  request.outputPath = command.run.answers.outputName.value_or("");
  if (command.seedGiven) request.seed = std::to_string(command.seed);
  if (command.run.answers.trainKind) request.train = plotTrain(*command.run.answers.trainKind);
  request.moduleCopy = {command.seed, command.run.answers.trainKind.value_or(TrainKind::stopping)};
  request.moduleFindings = checkFindings;
  const std::string output = request.outputPath.empty()
                                 ? defaultPlotPath(request.routePath, request.format)
                                 : request.outputPath;
  if (const Refused refused = plotNamesProblem(
          request.routePath, output,
          msg("%s: it is the same file as %s of the pack; the picture does not replace it, give "
              "another name"),
          msg("%s; no picture was made")))
    return refuse(err, *refused);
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
  if (const Refused refused = plotNamesProblem(
          request.modulePath, output.empty() ? "-" : output,
          msg("%s: it is the same file as %s of the pack; the copy does not replace it, give "
              "another name"),
          msg("%s; no copy was made")))
    return refuse(err, *refused);
  const int code = runCopy(request, out, err);
  // Without --seed, the seed of the clock is the one that makes the copy again.
  if (code == 0 && !command.seedGiven)
    writeDiagnostic(err, tr("%s: the copy of seed %s (--seed %s makes it again)", command.copy,
                            std::to_string(command.seed), std::to_string(command.seed)));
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
      return refuse(err, {tr("%s: the route went straight to a stream of the program and cannot "
                             "be read again; no picture was made",
                             routeName)});
    }
    PlotRequest request;
    request.routePath = routeName;
    request.outputPath = command.profile;
    request.seed = std::to_string(command.seed);
    request.train = plotTrain(train);
    request.moduleFindings = checkFindings;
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

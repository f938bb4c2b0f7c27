#include <exception>
#include <new>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/options.h"
#include "app/own_window.h"
#include "console/console.h"
#include "console/run_time_stop.h"
#include "driver/generator.h"
#include "messages/language.h"
#include "messages/translation.h"
#include "platform/platform.h"

namespace {

// Does what the command line asks for and returns the exit code; with
// `ownWindow`, as a run alone in its console window does. `out` writes
// through `output`.
int runArguments(const std::vector<std::string>& given, std::istream& in, std::ostream& out,
                 const trakmer::TrackedOutput& output, std::ostream& err, bool ownWindow,
                 trakmer::RunEnding& ending) {
  // A file or folder dragged onto the program in its window is drawn or checked.
  const std::vector<std::string> arguments = ownWindow && trakmer::isDraggedFile(given)
                                                 ? trakmer::argumentsForDragged(given.front())
                                                 : given;
  trakmer::CommandLine command = trakmer::parseCommandLine(arguments, trakmer::clockSeed());
  ending.answer = command.answer;
  {
    // An interrupted route still tells its seed, the clock's one above all.
    const trakmer::platform::InterruptHold hold;
    trakmer::platform::showOnInterrupt(trakmer::seedLine(command));
  }
  if (command.answer == trakmer::CommandAnswer::help ||
      command.answer == trakmer::CommandAnswer::version ||
      command.answer == trakmer::CommandAnswer::usageError) {
    return trakmer::answerWithoutRun(command, out, err);
  }
  command.aloneInWindow = ownWindow;
  trakmer::XoshiroRandom source = trakmer::randomSourceFor(command);
  int code = 0;
  // Everything is caught here, so that the temporary files of the run are
  // removed on the way out whatever went wrong.
  try {
    code = trakmer::runCommand(command, in, out, err, source, &ending.written);
  } catch (const trakmer::RunTimeStop& stop) {
    out << trakmer::stopMessage(stop) << std::flush;
    trakmer::writeDiagnostic(err, stop.what());
    code = stop.code;
  } catch (const std::bad_alloc&) {
    trakmer::writeDiagnostic(err, trakmer::tr("out of memory"));
    code = trakmer::kOutOfMemory;
  } catch (const std::exception& error) {
    trakmer::writeDiagnostic(err, trakmer::tr("internal error: %s", error.what()));
    code = trakmer::kInternalError;
  } catch (...) {
    trakmer::writeDiagnostic(err, trakmer::tr("internal error"));
    code = trakmer::kInternalError;
  }
  // Only a route follows from its seed; a check or a picture prints none.
  return trakmer::endWithSeedLine(command, out, err, code, output.midLine());
}

}  // namespace

int main(int argc, char** argv) {
  namespace platform = trakmer::platform;
  // Every message from here on is in the user's language.
  trakmer::useLanguage(
      trakmer::languageOf(trakmer::environmentLocale(), platform::interfaceLanguage()),
      platform::textFromUtf8);
  std::ios::sync_with_stdio(false);
  platform::prepareConsole();
  platform::installInterruptHandling();
  platform::StandardInput input;
  platform::StandardOutput standardOutput(platform::StandardStream::output);
  platform::StandardOutput errors(platform::StandardStream::error);
  trakmer::TrackedOutput output(*standardOutput.stream().rdbuf());
  std::ostream out(&output);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  trakmer::RunEnding ending;
  if (!platform::aloneInConsoleWindow())
    return runArguments(arguments, input.stream(), out, output, errors.stream(), false, ending);
  // Alone in its window, which closes when the run ends: the run's last line
  // says how it went, and the window waits for Enter.
  platform::titleConsoleWindow(std::string(trakmer::kBannerTitle));
  const std::size_t width = platform::consoleWidth();
  trakmer::WrappedLines wrapping(errors.stream(), width);
  std::ostream err(&wrapping);
  ending.code = runArguments(arguments, input.stream(), out, output, err, true, ending);
  out << trakmer::ownWindowLastLine(ending, width) << std::flush;
  platform::waitForEnter();
  return ending.code;
}

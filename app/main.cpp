#include <exception>
#include <iostream>
#include <new>

#include "app/commands.h"
#include "app/options.h"
#include "driver/generator.h"
#include "platform/platform.h"
#include "routeline/console.h"
#include "routeline/run_time_stop.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  trakmer::platform::prepareConsole();
  const trakmer::CommandLine command =
      trakmer::parseCommandLine({argv + 1, argv + argc}, trakmer::clockSeed());
  // An interrupted route still tells its seed, the clock's one above all.
  trakmer::platform::showOnInterrupt(trakmer::seedLine(command));
  trakmer::platform::installInterruptHandling();
  if (command.answer == trakmer::CommandAnswer::help ||
      command.answer == trakmer::CommandAnswer::version ||
      command.answer == trakmer::CommandAnswer::usageError) {
    return trakmer::answerWithoutRun(command, std::cout, std::cerr);
  }
  trakmer::XoshiroRandom source = trakmer::randomSourceFor(command);
  int code = 0;
  // Everything is caught here, so that the temporary files of the run are
  // removed on the way out whatever went wrong.
  try {
    code = trakmer::runCommand(command, std::cin, std::cout, std::cerr, source);
  } catch (const trakmer::RunTimeStop& stop) {
    std::cout << trakmer::stopMessage(stop) << std::flush;
    trakmer::writeDiagnostic(std::cerr, stop.what());
    code = stop.code;
  } catch (const std::bad_alloc&) {
    trakmer::writeDiagnostic(std::cerr, "za malo pamieci");
    code = trakmer::kOutOfMemory;
  } catch (const std::exception& error) {
    trakmer::writeDiagnostic(std::cerr, std::string("blad wewnetrzny: ") + error.what());
    code = trakmer::kInternalError;
  } catch (...) {
    trakmer::writeDiagnostic(std::cerr, "blad wewnetrzny");
    code = trakmer::kInternalError;
  }
  // Only a route follows from its seed; a check or a picture prints none.
  return trakmer::endWithSeedLine(command, std::cout, std::cerr, code);
}

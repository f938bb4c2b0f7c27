#include <iostream>

#include "app/options.h"
#include "driver/generator.h"
#include "routeline/console.h"
#include "routeline/run_time_stop.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const trakmer::CommandLine command =
      trakmer::parseCommandLine({argv + 1, argv + argc}, trakmer::clockSeed());
  if (command.answer != trakmer::CommandAnswer::run) {
    return trakmer::answerWithoutRun(command, std::cout, std::cerr);
  }
  trakmer::XoshiroRandom source = trakmer::randomSourceFor(command);
  int code = 0;
  try {
    trakmer::enterDirectory(command);
    code = trakmer::runTrakmer(std::cin, std::cout, std::cerr, source, command.run);
  } catch (const trakmer::RunTimeStop& stop) {
    std::cout << trakmer::stopMessage(stop) << std::flush;
    trakmer::writeDiagnostic(std::cerr, stop.detail);
    code = stop.code;
  }
  return trakmer::endWithSeedLine(command, std::cout, std::cerr, code);
}

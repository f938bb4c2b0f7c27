#include <iostream>

#include "driver/generator.h"
#include "routeline/console.h"
#include "routeline/run_time_stop.h"

int main() {
  std::ios::sync_with_stdio(false);
  trakmer::XoshiroRandom source(trakmer::clockSeed(), trakmer::Reseeding::fromClock);
  try {
    return trakmer::runTrakmer(std::cin, std::cout, std::cerr, source);
  } catch (const trakmer::RunTimeStop& stop) {
    std::cout << trakmer::stopMessage(stop) << std::flush;
    trakmer::writeDiagnostic(std::cerr, stop.detail);
    return stop.code;
  }
}

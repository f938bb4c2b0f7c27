#include <exception>
#include <iostream>
#include <new>

#include "driver/generator.h"
#include "platform/platform.h"
#include "routeline/console.h"
#include "routeline/run_time_stop.h"

int main() {
  std::ios::sync_with_stdio(false);
  trakmer::platform::prepareConsole();
  trakmer::platform::installInterruptHandling();
  // Everything is caught here, so that the temporary files of the run are
  // removed on the way out whatever went wrong.
  try {
    trakmer::ClockRandom source;
    return trakmer::runTrakmer(std::cin, std::cout, std::cerr, source);
  } catch (const trakmer::RunTimeStop& stop) {
    std::cout << trakmer::stopMessage(stop) << std::flush;
    trakmer::writeDiagnostic(std::cerr, stop.what());
    return stop.code;
  } catch (const std::bad_alloc&) {
    trakmer::writeDiagnostic(std::cerr, "za malo pamieci");
    return trakmer::kOutOfMemory;
  } catch (const std::exception& error) {
    trakmer::writeDiagnostic(std::cerr, std::string("blad wewnetrzny: ") + error.what());
    return trakmer::kInternalError;
  } catch (...) {
    trakmer::writeDiagnostic(std::cerr, "blad wewnetrzny");
    return trakmer::kInternalError;
  }
}

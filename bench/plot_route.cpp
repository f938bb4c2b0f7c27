// The --plot job as a program of its own, so that bench/plot.sh can time whole
// runs of it before the command line of trakmer offers the option.
//   plot_route ROUTE [-o OUT] [--csv]
#include <iostream>
#include <string_view>

#include "plot/run_plot.h"
#include "routeline/console.h"
#include "routeline/run_time_stop.h"

int main(int argc, char** argv) {
  trakmer::PlotRequest request;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--csv") {
      request.format = trakmer::PlotFormat::csv;
    } else if (argument == "-o" && i + 1 < argc) {
      request.outputPath = argv[++i];
    } else if (request.routePath.empty()) {
      request.routePath = argument;
    } else {
      std::cerr << "usage: plot_route ROUTE [-o OUT] [--csv]\n";
      return 2;
    }
  }
  if (request.routePath.empty()) {
    std::cerr << "usage: plot_route ROUTE [-o OUT] [--csv]\n";
    return 2;
  }
  try {
    return trakmer::runPlot(request, std::cout, std::cerr);
  } catch (const trakmer::RunTimeStop& stop) {
    std::cout << trakmer::stopMessage(stop) << std::flush;
    trakmer::writeDiagnostic(std::cerr, stop.detail);
    return stop.code;
  }
}

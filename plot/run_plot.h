#ifndef TRAKMER_PLOT_RUN_PLOT_H_
#define TRAKMER_PLOT_RUN_PLOT_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "console/refusal.h"
#include "plot/module_picture.h"
#include "plot/profile_svg.h"

namespace trakmer {

// What is held of a route's records and marks to draw it from one reading:
// a route of 1000 km from a pack of the usual kind (10 MB or less).
inline constexpr std::size_t kHeldRouteBytes = 16 << 20;

// What the picture of a route is written as.
enum class PlotFormat { svg, csv };

// One --plot job, as the command line hands it over.
struct PlotRequest {
  std::string routePath;
  // Empty: the route's name with ".svg" (or ".csv") in place of its extension;
  // "-": standard output.
  std::string outputPath;
  PlotFormat format = PlotFormat::svg;
  std::string seed;  // for the title; empty when unknown
  PlotTrain train = PlotTrain::unknown;
  // How a module given in place of a route is copied for its picture, and
  // what is marked on it (none: no marks).
  ModuleCopy moduleCopy;
  ModuleFindings moduleFindings;
  // How many bytes of what a route shows are held from its first reading, to
  // be drawn from there; a route that shows more is read a second time.
  std::size_t heldBytes = kHeldRouteBytes;
  // A test's seam: called between the two readings of a route read twice.
  std::function<void()> betweenReadings;
};

// The kind of train of a route made for `kind`, as a picture's title names it.
PlotTrain plotTrain(TrainKind kind);

// The default output name: `routePath` with the extension ".svg" or ".csv"
// in place of its own, in the route's directory; never the route's own name.
std::string defaultPlotPath(const std::string& routePath, PlotFormat format);

// The whole --plot job: reads the route file, tells on `err` what it could
// not use, writes the SVG or CSV and returns the exit code (0, or
// kRefused). Every reading of the route goes through the one handle
// opened at the start; a route that is replaced, cut short or edited while it
// is read is refused (kRefused) and nothing is written. A module given in place of a route is
// drawn as the generator copies it once on its own, with its moduleFindings marked. A failed file
// or console operation throws RunTimeStop; then no old output file is replaced.
int runPlot(const PlotRequest& request, std::ostream& out, std::ostream& err);

// One --copy job, as the command line hands it over: the module to copy, how,
// and where to ("" or "-": standard output).
struct CopyRequest {
  std::string modulePath;
  std::string outputPath;
  ModuleCopy copy;
};

// The whole --copy job: writes the generator's copy of the module on its own
// (moduleCopyText, what --plot draws of it with the same seed and train) as
// route text, and returns 0; kRefused, with a message of its own on `err`,
// when the file is no module or the output is the module itself. A failed
// file or console operation throws RunTimeStop; then no old output file is
// replaced.
int runCopy(const CopyRequest& request, std::ostream& out, std::ostream& err);

// --profile after a generation: runPlot of the route file just written, read
// again from the file. A route that went to something other than a plain file
// (a device such as /dev/null, a pipe) cannot be read back: then it says so,
// writes no picture and returns kRefused; the route itself is not touched.
int runProfile(const PlotRequest& request, std::ostream& out, std::ostream& err);

}  // namespace trakmer

#endif  // TRAKMER_PLOT_RUN_PLOT_H_

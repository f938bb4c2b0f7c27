#ifndef TRAKMER_PLOT_PROFILE_SVG_H_
#define TRAKMER_PLOT_PROFILE_SVG_H_

#include <string>
#include <string_view>

#include "plot/route_profile.h"

namespace trakmer {

// The kind of train a route was made for, when the caller knows it.
enum class PlotTrain { unknown, stopping, fast };

// What the title says besides what the route file itself tells.
struct PlotTitle {
  std::string fileName;  // the route file's name, without its directory, in UTF-8
  std::string seed;      // the generation's seed as given, or empty when unknown
  PlotTrain train = PlotTrain::unknown;
};

// The colour of the step line of the allowed speed, as the SVG writes it.
inline constexpr std::string_view kSpeedLineColour = "#1565c0";

// The title line: file name, length, number of modules, seed and train kind
// where known.
std::string titleText(const RouteProfile& profile, const PlotTitle& title);

// The whole picture of `profile` as a self-contained SVG document.
std::string profileSvg(const RouteProfile& profile, const PlotTitle& title);

}  // namespace trakmer

#endif  // TRAKMER_PLOT_PROFILE_SVG_H_

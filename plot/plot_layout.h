#ifndef TRAKMER_PLOT_PLOT_LAYOUT_H_
#define TRAKMER_PLOT_PLOT_LAYOUT_H_

#include <cstdint>
#include <string>

#include "plot/route_profile.h"

namespace trakmer {

// Sizes of the picture in pixels. Each row is, from the top: a band for the
// module names, the plot area (speed over position), a strip for signals and
// stations, and the position labels.
inline constexpr double kPlotLeft = 60;
inline constexpr double kPlotWidth = 1200;
inline constexpr double kPictureWidth = kPlotLeft + kPlotWidth + 40;
inline constexpr double kHeaderHeight = 72;
inline constexpr double kNameBand = 78;
inline constexpr double kPlotHeight = 170;
inline constexpr double kTrackStrip = 26;
inline constexpr double kRowHeight = kNameBand + kPlotHeight + kTrackStrip + 26 + 10;

// The longest stretch of route one row shows, and the most rows a picture
// has: a 1000 km route takes 20 rows of 50 km.
inline constexpr std::int64_t kMaxRowSpan = 50 * kPositionPerKm;
inline constexpr int kMaxRows = 40;

// Where everything of one picture goes: which stretch of the route each row
// shows and the scales of both axes.
struct PlotLayout {
  std::int64_t origin = 0;   // the position at the left edge of the first row
  std::int64_t end = 0;      // the last position drawn
  std::int64_t rowSpan = 0;  // positions per row, the same for every row
  int rows = 1;
  std::int64_t tickStep = 0;  // positions between two labelled ticks
  int tickDecimals = 0;       // decimals of the km labels
  int speedTop = 0;           // km/h at the top of the plot area
  int speedStep = 0;          // km/h between two labelled ticks
  double height = 0;          // of the whole picture
};

// The layout for a route from `firstPosition` to `lastPosition` whose
// fastest record allows `fastestKmh`: rows of at most kMaxRowSpan from
// position 0 (or the first position, if lower) to the last position; every
// row has the same scale. Round-number ticks: 1, 2 or 5 times a power of ten.
PlotLayout makePlotLayout(std::int32_t firstPosition, std::int32_t lastPosition,
                          std::int32_t fastestKmh);

// The layout for `profile`, by its positions and its fastest record.
PlotLayout makePlotLayout(const RouteProfile& profile);

// The highest speed of the records of `profile`; 0 without records.
std::int32_t fastestSpeed(const RouteProfile& profile);

// The first position of `row`.
std::int64_t rowBegin(const PlotLayout& layout, int row);
// The last position of `row`: where the next row begins, or the route's end.
std::int64_t rowEnd(const PlotLayout& layout, int row);

// The top edge of the plot area of `row`.
double plotTop(int row);

// The x pixel of `position` in `row`.
double xPixel(const PlotLayout& layout, int row, std::int64_t position);

// The y pixel of `speedKmh` in `row`.
double yPixel(const PlotLayout& layout, int row, std::int64_t speedKmh);

// `position` in km with exactly `decimals` decimals (0 to 6), cut toward zero
// where it has more; exact for the ticks of a layout.
std::string kmText(std::int64_t position, int decimals);

}  // namespace trakmer

#endif  // TRAKMER_PLOT_PLOT_LAYOUT_H_

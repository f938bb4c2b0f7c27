#include "plot/plot_layout.h"

#include <algorithm>

namespace trakmer {

namespace {

// A row shows at least half a kilometre, so that a route of one line still
// has a scale.
constexpr std::int64_t kMinRowSpan = kPositionPerKm / 2;
// Rows of a long route cover a whole number of 5 km.
constexpr std::int64_t kRowSpanRounding = 5 * kPositionPerKm;
// At most this many position ticks in a row: labels stay 75 px or more apart.
constexpr std::int64_t kMaxTicksPerRow = 16;
// A speed axis reaches at least 120 km/h, above the highest class drawn.
constexpr int kMinSpeedTop = 120;

std::int64_t divideUp(std::int64_t a, std::int64_t b) { return (a + b - 1) / b; }

// The smallest of 1, 2 or 5 times a power of ten (from 1 up) that is at least `atLeast`.
std::int64_t roundStep(std::int64_t atLeast, int* powerOfTen = nullptr) {
  std::int64_t power = 1;
  for (int exponent = 0;; ++exponent, power *= 10) {
    for (const std::int64_t factor : {1, 2, 5}) {
      if (factor * power >= atLeast) {
        if (powerOfTen != nullptr) *powerOfTen = exponent;
        return factor * power;
      }
    }
  }
}

void layOutRows(PlotLayout& layout) {
  const std::int64_t length = layout.end - layout.origin;
  if (length <= kMaxRowSpan) {
    layout.rows = 1;
    layout.rowSpan = std::max(length, kMinRowSpan);
    return;
  }
  const std::int64_t rows = std::min<std::int64_t>(divideUp(length, kMaxRowSpan), kMaxRows);
  layout.rowSpan = divideUp(divideUp(length, rows), kRowSpanRounding) * kRowSpanRounding;
  layout.rows = static_cast<int>(divideUp(length, layout.rowSpan));
}

// Ticks in metres, so that 1, 2 and 5 times a power of ten metres are whole
// numbers; 1 km is 200 position units a metre.
void layOutPositionTicks(PlotLayout& layout) {
  constexpr std::int64_t kPerMetre = kPositionPerKm / 1000;
  int exponent = 0;
  const std::int64_t metres =
      roundStep(divideUp(layout.rowSpan, kMaxTicksPerRow * kPerMetre), &exponent);
  layout.tickStep = metres * kPerMetre;
  layout.tickDecimals = std::max(0, 3 - exponent);
}

void layOutSpeedTicks(PlotLayout& layout, std::int64_t fastest) {
  const std::int64_t step = std::max<std::int64_t>(20, roundStep(divideUp(fastest, 8)));
  const std::int64_t top =
      std::max<std::int64_t>(kMinSpeedTop, divideUp(fastest + step / 2, step) * step);
  layout.speedStep = static_cast<int>(step);
  layout.speedTop = static_cast<int>(std::min<std::int64_t>(top, INT32_MAX));
}

}  // namespace

PlotLayout makePlotLayout(std::int32_t firstPosition, std::int32_t lastPosition,
                          std::int32_t fastestKmh) {
  PlotLayout layout;
  layout.origin = std::min<std::int64_t>(0, firstPosition);
  layout.end = lastPosition;
  layOutRows(layout);
  layOutPositionTicks(layout);
  layOutSpeedTicks(layout, std::max<std::int64_t>(0, fastestKmh));
  layout.height = kHeaderHeight + layout.rows * kRowHeight;
  return layout;
}

PlotLayout makePlotLayout(const RouteProfile& profile) {
  return makePlotLayout(profile.firstPosition, profile.lastPosition, fastestSpeed(profile));
}

std::int32_t fastestSpeed(const RouteProfile& profile) {
  std::int32_t fastest = 0;
  for (const SpeedRecord& record : profile.records) fastest = std::max(fastest, record.speedKmh);
  return fastest;
}

std::int64_t rowBegin(const PlotLayout& layout, int row) {
  return layout.origin + row * layout.rowSpan;
}

std::int64_t rowEnd(const PlotLayout& layout, int row) {
  return std::min(rowBegin(layout, row + 1), std::max(layout.end, rowBegin(layout, row)));
}

double plotTop(int row) { return kHeaderHeight + row * kRowHeight + kNameBand; }

double xPixel(const PlotLayout& layout, int row, std::int64_t position) {
  return kPlotLeft + static_cast<double>(position - rowBegin(layout, row)) * kPlotWidth /
                         static_cast<double>(layout.rowSpan);
}

std::string kmText(std::int64_t position, int decimals) {
  std::int64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const std::int64_t value = position * scale / kPositionPerKm;
  const std::int64_t magnitude = value < 0 ? -value : value;
  std::string text = std::to_string(magnitude / scale);
  if (decimals > 0) {
    const std::string fraction = std::to_string(magnitude % scale + scale).substr(1);
    text += "." + fraction;
  }
  return value < 0 ? "-" + text : text;
}

double yPixel(const PlotLayout& layout, int row, std::int64_t speedKmh) {
  return plotTop(row) +
         kPlotHeight * (1.0 - static_cast<double>(speedKmh) / static_cast<double>(layout.speedTop));
}

}  // namespace trakmer

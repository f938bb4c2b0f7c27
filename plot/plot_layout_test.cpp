/*
 * Checks the layout arithmetic: how a route is split into rows, which tick steps both axes get,
 * and how positions and speeds become pixels and labels. Most tests build a profile of a single
 * record, since the layout depends only on the first and last position and the fastest record.
 * Lengths are given in kilometres and converted to position units.
 */
#include "plot/plot_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace trakmer {
namespace {

RouteProfile routeOf(std::int32_t first, std::int32_t last, std::int32_t fastest = 110) {
  RouteProfile profile;
  profile.firstPosition = first;
  profile.lastPosition = last;
  profile.records.push_back({first, fastest, RecordKind::moduleStart, -1});
  return profile;
}

// Positions are 32-bit, so a value above about 10737 km would not fit.
constexpr std::int32_t km(double value) {
  return static_cast<std::int32_t>(value * kPositionPerKm);
}

TEST(PlotLayout, RowsAndTicksFromOneToAThousandKilometres) {
  struct Case {
    double lengthKm;
    int rows;
    double rowKm;
    double tickKm;
    int decimals;
  };
  // For example, 51 km needs two rows of 25.5 km, rounded up to 30 km; 30000 m over 16 ticks is
  // 1875 m, which gives a step of 2 km. At 5000 km the limit of 40 rows applies, so a row grows to
  // 125 km, beyond kMaxRowSpan.
  const Case cases[] = {
      {0.2, 1, 0.5, 0.05, 2}, {1, 1, 1, 0.1, 1},  {10.7, 1, 10.7, 1, 0}, {50, 1, 50, 5, 0},
      {51, 2, 30, 2, 0},      {120, 3, 40, 5, 0}, {1000, 20, 50, 5, 0},  {5000, 40, 125, 10, 0},
  };
  for (const Case& c : cases) {
    const PlotLayout layout = makePlotLayout(routeOf(0, km(c.lengthKm)));
    EXPECT_EQ(layout.rows, c.rows) << c.lengthKm << " km";
    EXPECT_EQ(layout.rowSpan, km(c.rowKm)) << c.lengthKm << " km";
    EXPECT_EQ(layout.tickStep, km(c.tickKm)) << c.lengthKm << " km";
    EXPECT_EQ(layout.tickDecimals, c.decimals) << c.lengthKm << " km";
    EXPECT_GE(rowBegin(layout, layout.rows - 1) + layout.rowSpan, km(c.lengthKm)) << c.lengthKm;
    EXPECT_DOUBLE_EQ(layout.height, kHeaderHeight + c.rows * kRowHeight) << c.lengthKm << " km";
  }
}

TEST(PlotLayout, RowsMeetAndTheLastEndsAtTheRoutesEnd) {
  const PlotLayout layout = makePlotLayout(routeOf(0, km(120)));
  EXPECT_EQ(rowEnd(layout, 0), km(40));
  EXPECT_EQ(rowBegin(layout, 1), km(40));
  EXPECT_EQ(rowEnd(layout, 2), km(120));
  EXPECT_DOUBLE_EQ(xPixel(layout, 1, km(40)), kPlotLeft);
  EXPECT_DOUBLE_EQ(xPixel(layout, 0, km(40)), kPlotLeft + kPlotWidth);
  // Row 2 begins at 80 km and spans 40 km, so 100 km lies halfway across.
  EXPECT_DOUBLE_EQ(xPixel(layout, 2, km(100)), kPlotLeft + kPlotWidth / 2);
}

TEST(PlotLayout, AxesStartAtZeroOrBelow) {
  EXPECT_EQ(makePlotLayout(routeOf(km(3), km(5))).origin, 0);
  EXPECT_EQ(makePlotLayout(routeOf(-km(1), km(5))).origin, -km(1));
}

TEST(PlotLayout, SpeedAxisReachesAboveTheFastestRecord) {
  struct Case {
    int fastest;
    int top;
    int step;
  };
  // The top is the first multiple of the step that is at least the fastest speed plus half a step:
  // 120 + 10 gives 140, while 110 + 10 stays at 120. For 2550 the step is 500, and 2550 + 250
  // gives 3000.
  const Case cases[] = {
      {0, 120, 20}, {110, 120, 20}, {120, 140, 20}, {160, 180, 20}, {2550, 3000, 500}};
  for (const Case& c : cases) {
    const PlotLayout layout = makePlotLayout(routeOf(0, km(10), c.fastest));
    EXPECT_EQ(layout.speedTop, c.top) << c.fastest;
    EXPECT_EQ(layout.speedStep, c.step) << c.fastest;
  }
  const PlotLayout layout = makePlotLayout(routeOf(0, km(10)));
  EXPECT_DOUBLE_EQ(yPixel(layout, 0, 120), plotTop(0));
  EXPECT_DOUBLE_EQ(yPixel(layout, 0, 0), plotTop(0) + kPlotHeight);
  EXPECT_DOUBLE_EQ(plotTop(1), plotTop(0) + kRowHeight);
}

TEST(PlotLayout, KilometreTexts) {
  struct Case {
    std::int64_t position;
    int decimals;
    const char* text;
  };
  // Digits beyond the decimals are cut off, and a value cut to zero loses its minus sign: position
  // -1 with no decimals reads 0.
  const Case cases[] = {{0, 0, "0"},          {km(12), 0, "12"},       {100000, 1, "0.5"},
                        {-100000, 1, "-0.5"}, {10000, 2, "0.05"},      {5, 6, "0.000025"},
                        {-5, 6, "-0.000025"}, {km(1000), 1, "1000.0"}, {-1, 0, "0"}};
  for (const Case& c : cases) EXPECT_EQ(kmText(c.position, c.decimals), c.text) << c.position;
}

}  // namespace
}  // namespace trakmer

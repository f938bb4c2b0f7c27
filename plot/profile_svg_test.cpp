/*
 * Checks the pictures of routes and modules by drawing them as SVG, parsing the text back and
 * comparing what it holds with the pixels that the layout functions give for the same profile.
 * Profiles come from a fixture route, from lines written in the test, from a generator of dense
 * routes, or from a module read with a seed and its findings. XPath queries return attributes and
 * texts as lists in which the legend's sample may come first, so many checks look at index 1. Path
 * strings become corner points through a small reader of absolute moves.
 */
#include "plot/profile_svg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/module_findings.h"
#include "plot/module_picture.h"
#include "plot/plot_layout.h"
#include "testing/fixture_route.h"
#include "testing/xml_document.h"

namespace trakmer {
namespace {

using SvgDocument = XmlDocument;

struct Point {
  double x;
  double y;
};

// The corners of a path of M, H and V moves.
std::vector<Point> corners(const std::string& d) {
  // One point is kept for each move, so "M0 5H10V7" gives (0,5), (10,5) and (10,7): H keeps the
  // pen's y and V its x.
  std::vector<Point> points;
  const char* p = d.c_str();
  Point pen{0, 0};
  while (*p != '\0') {
    const char command = *p++;
    char* rest = nullptr;
    // strtod skips white space before a number but not a comma, and the next character after the
    // number is taken as a command. The two numbers of an M may thus be parted by a space, but
    // nothing may stand between a number and the next letter.
    const double value = std::strtod(p, &rest);
    p = rest;
    if (command == 'M') {
      pen.x = value;
      pen.y = std::strtod(p, &rest);
      p = rest;
    } else if (command == 'H') {
      pen.x = value;
    } else if (command == 'V') {
      pen.y = value;
    } else {
      // This failure does not end the test; the caller goes on with the corners found so far.
      // Relative moves such as "v" end up here too, so callers must cut them off first.
      ADD_FAILURE() << "unexpected move " << command << " in " << d;
      return points;
    }
    points.push_back(pen);
  }
  return points;
}

// Reads the number at the start of the text and ignores what follows it; text without a number
// gives 0.
double number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// The module length is left at its default of -1, which makes this the title of a route; the
// module tests set it on a copy.
const PlotTitle kTitle{"trasa.dat", "42", PlotTrain::stopping};

// The picture of the fixture route, parsed.
class FixtureSvg : public testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_XML_PARSER();
    ASSERT_TRUE(svg.parsed());
  }

  // Members are initialised in the order of their declaration, so the profile must stay above the
  // layout and the picture, which are both made from it.
  const RouteProfile profile = profileOf(kFixtureRoute);
  const PlotLayout layout = makePlotLayout(profile);
  const SvgDocument svg{profileSvg(profile, kTitle)};
};

TEST_F(FixtureSvg, StepLineHasAStepAtEachSpeedRecordThatChangesTheSpeed) {
  const std::vector<std::string> paths = svg.values("//s:path[@class='speed']", "d");
  ASSERT_EQ(paths.size(), 2u);  // the legend's sample, then the route's one row
  // Built as the path should run: a start, two corners at each change (the old speed, then the new
  // one at the same x) and an end. With n changes that makes 2n + 2 corners.
  std::vector<Point> expected;
  std::int32_t speed = profile.records.front().speedKmh;
  expected.push_back({xPixel(layout, 0, 0), yPixel(layout, 0, speed)});
  for (const SpeedRecord& record : profile.records) {
    // A record that repeats the current speed adds no corner to the line.
    if (record.speedKmh == speed) continue;
    expected.push_back({xPixel(layout, 0, record.position), yPixel(layout, 0, speed)});
    speed = record.speedKmh;
    expected.push_back({xPixel(layout, 0, record.position), yPixel(layout, 0, speed)});
  }
  expected.push_back({xPixel(layout, 0, profile.lastPosition), yPixel(layout, 0, speed)});
  const std::vector<Point> drawn = corners(paths[1]);
  ASSERT_EQ(drawn.size(), expected.size()) << paths[1];
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    // The tolerance leaves room for coordinates rounded to one decimal, which are off by at most
    // 0.05.
    EXPECT_NEAR(drawn[i].x, expected[i].x, 0.051) << "corner " << i << " of " << paths[1];
    EXPECT_NEAR(drawn[i].y, expected[i].y, 0.051) << "corner " << i << " of " << paths[1];
  }
}

TEST_F(FixtureSvg, ShowsZonesModulesSignalsAndStationsWhereTheyAre) {
  EXPECT_EQ(svg.values("//s:title")[0], "trasa.dat: 2.8 km, modules: 3, seed: 42, stopping train");

  const auto zoneX = svg.values("//s:rect[@class='zone']", "x");
  const auto zoneWidth = svg.values("//s:rect[@class='zone']", "width");
  ASSERT_EQ(zoneX.size(), 2u);  // legend, then the one zone
  // The left edge is rounded down and the right edge up, so the rectangle covers the zone in whole
  // pixels and a short zone cannot vanish.
  EXPECT_EQ(number(zoneX[1]), std::floor(xPixel(layout, 0, 80000)));
  EXPECT_EQ(number(zoneX[1]) + number(zoneWidth[1]), std::ceil(xPixel(layout, 0, 120000)));

  EXPECT_EQ(svg.values("//s:text[@class='name']"),
            (std::vector<std::string>{"pocz0a.dat", "szlak0a.dat", "konc0a.dat"}));
  const std::map<std::string, std::int32_t> signalAt = {
      {"s100", 40000}, {"s60", 230000}, {"s40", 300000}, {"s110", 470000}};
  for (const auto& [cssClass, position] : signalAt) {
    const std::string xpath = "//s:path[@class='tick " + cssClass + "']";
    const auto ticks = svg.values(xpath.c_str(), "d");
    ASSERT_EQ(ticks.size(), 2u) << cssClass;  // legend, then the signal
    // The tick goes on with a relative "v", which corners() does not take, so only the part before
    // it is read.
    const std::vector<Point> tick = corners(ticks[1].substr(0, ticks[1].find('v')));
    EXPECT_NEAR(tick[0].x, xPixel(layout, 0, position), 1.0) << cssClass;
  }
  const auto stops = svg.values("//s:circle[@class='stop']", "cx");
  const auto passes = svg.values("//s:circle[@class='pass']", "cx");
  ASSERT_EQ(stops.size(), 2u);
  ASSERT_EQ(passes.size(), 2u);
  EXPECT_NEAR(number(stops[1]), xPixel(layout, 0, 260000), 0.051);
  EXPECT_NEAR(number(passes[1]), xPixel(layout, 0, 500000), 0.051);
}

// The byte 0x01 is not allowed in XML 1.0 even when escaped, so it must come out as "?", while the
// markup characters must survive parsing unchanged. The empty seed and unknown train must leave no
// trace in the title.
TEST(ProfileSvg, FileAndModuleNamesOfAnyBytesStayValidXml) {
  REQUIRE_XML_PARSER();
  const RouteProfile profile =
      profileOf(dosText({"//a&b<\xe9\x01.dat", "'z_p\t0\t0\t0\t110\t", "'tor\t1000\t"}));
  SvgDocument svg(profileSvg(profile, {"\"trasa\" & <ja>.dat", "", PlotTrain::unknown}));
  ASSERT_TRUE(svg.parsed());
  EXPECT_EQ(svg.values("//s:text[@class='name']")[0], "a&b<\xc3\xa9?.dat");
  EXPECT_EQ(svg.values("//s:title")[0], "\"trasa\" & <ja>.dat: 0.0 km, modules: 1");
}

// The distance between these positions is 4294967295, which does not fit into 32 signed bits, so
// the layout has to compute it in a wider type. The number of rows is capped, and each row still
// gets its line.
TEST(ProfileSvg, ExtremePositionsAndSpeedsStillMakeAPicture) {
  REQUIRE_XML_PARSER();
  const RouteProfile profile =
      profileOf(dosText({"'z_p\t-2147483648\t0\t0\t2147483647\t", "'z_p\t2147483647\t0\t0\t0\t"}));
  const PlotLayout layout = makePlotLayout(profile);
  EXPECT_EQ(layout.rows, kMaxRows);
  SvgDocument svg(profileSvg(profile, kTitle));
  ASSERT_TRUE(svg.parsed());
  EXPECT_EQ(svg.values("//s:path[@class='speed']").size(), 1u + kMaxRows);
}

// A route of `km` kilometres with a speed record every 2.5 m alternating
// between 40 and 110 km/h, a module every km and a main signal every 100 m:
// far more than the picture has pixels for.
RouteProfile denseRoute(int km) {
  RouteProfile profile;
  // The product must fit into 32 bits: at 200000 units per km that allows about 10,700 km.
  const std::int32_t end = km * static_cast<std::int32_t>(kPositionPerKm);
  for (std::int32_t position = 0; position <= end; position += 500) {
    profile.records.push_back(
        {position, (position / 500) % 2 != 0 ? 40 : 110, RecordKind::signal, -1});
    if (position % kPositionPerKm == 0)
      profile.modules.push_back(
          {position, "m" + std::to_string(position / kPositionPerKm) + ".dat"});
    if (position % 20000 == 0) profile.signals.push_back({position, 60});
  }
  // Set by hand, since no route reader runs here to note the positions.
  profile.lastPosition = end;
  return profile;
}

TEST(ProfileSvg, ALongDenseRouteGivesRowsOfBoundedSize) {
  REQUIRE_XML_PARSER();
  const RouteProfile profile = denseRoute(1000);
  const PlotLayout layout = makePlotLayout(profile);
  const std::string text = profileSvg(profile, kTitle);
  // The route has 400,001 records and each after the first changes the speed, so drawing them all
  // would take some 800,000 corners. The limit holds only if steps are merged per pixel.
  EXPECT_LT(text.size(), 2'000'000u);
  SvgDocument svg(text);
  ASSERT_TRUE(svg.parsed());
  const std::vector<std::string> paths = svg.values("//s:path[@class='speed']", "d");
  ASSERT_EQ(paths.size(), 21u);  // the legend's sample and 20 rows
  for (int row = 0; row < layout.rows; ++row) {
    const std::vector<Point> drawn = corners(paths[static_cast<std::size_t>(row) + 1]);
    // Each row's line has to reach both edges of the plot exactly, or the speed would seem to
    // break off between rows.
    EXPECT_EQ(drawn.front().x, kPlotLeft) << "row " << row;
    EXPECT_EQ(drawn.back().x, kPlotLeft + kPlotWidth) << "row " << row;
    for (const Point& p : drawn) {
      // Merging steps may drop some, but must not invent a speed between 40 and 110, such as an
      // average.
      const bool onASpeed = std::abs(p.y - yPixel(layout, row, 40)) < 0.051 ||
                            std::abs(p.y - yPixel(layout, row, 110)) < 0.051;
      ASSERT_TRUE(onASpeed) << "row " << row << " y " << p.y;
    }
  }
}

// The x of every label of `cssClass` (all labels when empty), grouped by row.
std::map<double, std::vector<double>> labelsByRow(const SvgDocument& svg,
                                                  const std::string& xpath) {
  std::map<double, std::vector<double>> rows;
  const auto xs = svg.values(xpath.c_str(), "x");
  const auto ys = svg.values(xpath.c_str(), "y");
  // The lists are paired by index, so each matched label must have both an x and a y. Equal y
  // texts parse to equal numbers, which makes y usable as a key.
  for (std::size_t i = 0; i < xs.size(); ++i) rows[number(ys[i])].push_back(number(xs[i]));
  return rows;
}

TEST(ProfileSvg, LabelsNeverPileUp) {
  REQUIRE_XML_PARSER();
  // Modules of a quarter kilometre: 24 px apart at 50 km a row, room for every name.
  RouteProfile profile = denseRoute(1000);
  profile.modules.clear();
  for (std::int32_t position = 0; position <= profile.lastPosition; position += 50000)
    profile.modules.push_back({position, "modul.dat"});
  SvgDocument svg(profileSvg(profile, kTitle));
  ASSERT_TRUE(svg.parsed());
  const auto names = svg.values("//s:text[@class='name']", "transform");
  // Guards against passing the spacing check below by leaving out most of the 4,001 names.
  EXPECT_GT(names.size(), 1000u);
  std::map<std::string, std::vector<double>> namesByRow;
  for (const std::string& transform : names) {
    const std::size_t comma = transform.find(',');
    // The x starts after the 10 characters of "translate(" and ends at the comma; the rest, which
    // holds the y, is the key of the row.
    namesByRow[transform.substr(comma)].push_back(number(transform.substr(10, comma - 10)));
  }
  for (const auto& [row, xs] : namesByRow) {
    for (std::size_t i = 1; i < xs.size(); ++i) ASSERT_GE(xs[i] - xs[i - 1], 11) << row;
  }
  for (const auto& [y, xs] : labelsByRow(svg, "//s:text[@text-anchor='middle']")) {
    EXPECT_LE(xs.size(), 17u) << y;
    // The difference is signed, so labels must also come from left to right.
    for (std::size_t i = 1; i < xs.size(); ++i) ASSERT_GE(xs[i] - xs[i - 1], 74.9) << y;
  }
}

// The 'tor line draws nothing, but its position of 200000 sets the route's end at 1 km. Joining
// the labels checks their order and number at once.
TEST(ProfileSvg, AOneKilometreRouteHasTenthsOfAKilometre) {
  REQUIRE_XML_PARSER();
  SvgDocument svg(
      profileSvg(profileOf(dosText({"'z_p\t0\t0\t0\t110\t", "'tor\t200000\t"})), kTitle));
  ASSERT_TRUE(svg.parsed());
  std::string labels;
  for (const std::string& label : svg.values("//s:text[@text-anchor='middle']"))
    labels += label + " ";
  EXPECT_EQ(labels, "0.0 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1.0 ");
}

// A module with findings on a signal line, on the line below a directive
// and on a directive that ends the module, which has no position of its own.
const std::string kMarkedModule = dosText({
    "//*dlugosc\t2", "//*stac\t0",
    "//*sbl\t3",                    // 3
    "'os\t1000\t1\t3\t0\t1\t1\t3",  // 4: the repeater rule as well
    "'sem\t20000\t1\t3",            // 5: too short for its rule
    "'z_p\t30000\t1\t0\t60", "'z_p\t60000\t1\t0\t110",
    "//*sp",  // 8: on the last line
});

TEST(ModuleSvg, MarksEachLineWithFindingsAtItsPositionWithTheFindingsAsTitle) {
  REQUIRE_XML_PARSER();
  TextReader module = TextReader::fromString(kMarkedModule, "m.dat");
  const RouteProfile profile =
      moduleProfile(module, {1, TrainKind::stopping}, checkFindings(module)).profile;
  const PlotLayout layout = makePlotLayout(profile);
  const SvgDocument svg{profileSvg(profile, kTitle)};
  ASSERT_TRUE(svg.parsed());
  const std::vector<std::string> marks =
      svg.values("//s:path[contains(@class,'finding') and s:title]", "d");
  const std::vector<std::string> titles =
      svg.values("//s:path[contains(@class,'finding')]/s:title");
  ASSERT_EQ(marks.size(), 3u);
  ASSERT_EQ(titles.size(), 3u);
  const std::int32_t positions[] = {1000, 20000, 60000};
  for (std::size_t i = 0; i < marks.size(); ++i) {
    // Skips the path's first command letter; the number read after it is the mark's x.
    EXPECT_EQ(number(marks[i].substr(1)), xPixel(layout, 0, positions[i])) << marks[i];
  }
  EXPECT_EQ(titles[0],
            "m.dat:4: warning: \"'os\" below //*sbl: after the directive's rule, the repeater rule "
            "applies to this line as well");
  EXPECT_EQ(titles[1].substr(0, titles[1].find('\n')),
            "m.dat:5: warning: line of 4 fields taken as a main signal: the texts that its rule "
            "stores into fields 6, 7 and 8 lie beyond the line's end and are not written");
  EXPECT_NE(titles[1].find("\nm.dat:5: note: give the line at least 5 fields"), std::string::npos);
  EXPECT_EQ(titles[2],
            "m.dat:8: warning: //*sp on the last line of the module: it has no signal to steer "
            "and writes nothing");
  EXPECT_EQ(svg.values("//s:text[.='finding of --check (point at it to read it)']").size(), 1u);
}

// Every finding is marked in every seed: a line that the seed's copy does
// not reach is marked at the copy's end, its title saying so; the title gives
// the module's length, and the copy's where that is shorter.
TEST(ModuleSvg, MarksEveryFindingInEverySeedAndTellsTheLengths) {
  REQUIRE_XML_PARSER();
  const std::string module = dosText({
      "//*dlugosc\t2", "//*stac\t0", "'sem\t10000\t1\t3\t0\t2\t2\t3",
      "'z_p\t20000\t1\t0\t60",  // 4: a zone left open
      "//%\t50",                // 5: no end
      "'sem\t150000\t1\t3",     // 6: too short
  });
  int dropped = 0;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    TextReader file = TextReader::fromString(module, "m.dat");
    const ModuleProfile drawn =
        moduleProfile(file, {seed, TrainKind::stopping}, checkFindings(file));
    // The seed in the title is only text: the heading says 42 whichever seed made the copy.
    PlotTitle title = kTitle;
    title.moduleLength = drawn.moduleLength;
    title.moduleLastPosition = drawn.lastPosition;
    const SvgDocument svg{profileSvg(drawn.profile, title)};
    ASSERT_TRUE(svg.parsed());
    const std::vector<std::string> marks =
        svg.values("//s:path[contains(@class,'finding')]/s:title");
    ASSERT_EQ(marks.size(), 3u) << seed;
    // Takes the title of the document itself, as each mark has a title element too.
    const std::string heading = svg.values("/s:svg/s:title").at(0);
    // Compares the last position in this copy with the last one in the module's own lines; they
    // differ when the seed left out the line at 150000.
    const bool shortCopy = drawn.profile.lastPosition < drawn.lastPosition;
    if (!shortCopy) {
      EXPECT_EQ(heading.substr(heading.find(": ")), ": module 1.0 km, seed: 42, stopping train");
      continue;
    }
    ++dropped;
    EXPECT_EQ(heading.substr(heading.find(": ")),
              ": module 1.0 km, this copy 0.1 km, seed: 42, stopping train");
    const PlotLayout layout = makePlotLayout(drawn.profile);
    const std::vector<std::string> at =
        svg.values("//s:path[contains(@class,'finding') and s:title]", "d");
    for (std::size_t i = 1; i < 3; ++i) {
      EXPECT_EQ(number(at[i].substr(1)), xPixel(layout, 0, drawn.profile.lastPosition)) << seed;
      EXPECT_TRUE(marks[i].starts_with("line " + std::to_string(i + 4) +
                                       " lies outside this copy of the module\nm.dat:"))
          << marks[i];
    }
  }
  // Without at least one short copy among the 12 seeds, the checks of the copy's end would never
  // have run.
  EXPECT_GT(dropped, 0);
}

// Searches the plain text, so a class name or legend entry left in the document fails it as much
// as a mark would.
TEST(ModuleSvg, ARouteHasNoMarksAndNoLegendForThem) {
  const std::string svg = profileSvg(profileOf(kFixtureRoute), kTitle);
  EXPECT_EQ(svg.find("finding"), std::string::npos);
}

}  // namespace
}  // namespace trakmer

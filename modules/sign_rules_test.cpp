// The rules of line-speed and limit signs, limit zones, stop-only lines and
// chance blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "modules/module_copier.h"
#include "testing/rules_harness.h"

namespace trakmer {
namespace {

// The second line closes the zone that the first opened: it shows 110 for full speed in place of
// its own 100, and the limit is lifted.
TEST(ZoneRule, OpensWithATenthOfItsSpeedAndCloses) {
  RulesHarness harness;
  EXPECT_EQ(harness.apply(moduleText({"'z_p 100 1 2 60 x y", "'z_p 200 1 2 100 x"}), false),
            routeText({"'z_p 100 1 2 60", "'z_p 200 1 2 110"}));
  EXPECT_EQ(harness.run.speed.limitSpeed, kFullSpeed);
  EXPECT_FALSE(harness.run.limitZoneOpen);
}

// The limit is a tenth of the number, cut towards zero and then to its low eight bits. "35" gives
// 3, shown as 30; "-15" gives -1, kept as 255; 2147483647 gives 214748364, whose low byte is 204.
// Limits above full speed show 110.
TEST(ZoneRule, OpeningLineTakesItsLimitFromFieldFive) {
  const struct {
    const char* field5;
    const char* shown;
    SpeedClass limit;
  } cases[] = {
      {"15", "15", 1},
      {"35", "30", 3},
      {"5", "0", 0},
      {"+35.9", "30", 3},
      {"1e2", "100", 10},
      {"-15", "110", 255},
      {"abc", "0", 0},
      {".5", "0", 0},
      {"5.", "0", 0},
      {"1e-999", "0", 0},
      {"2147483647e1", "110", 255},
      {"0", "0", 0},
      {"000000100", "100", 10},
      {"999999999", "110", 255},
      {"2147483647", "110", 204},
  };
  for (const auto& c : cases) {
    RulesHarness harness;
    EXPECT_EQ(harness.apply(moduleText({std::string("'z_p 7 0 0 ") + c.field5}), false),
              routeText({std::string("'z_p 7 0 0 ") + c.shown}))
        << c.field5;
    EXPECT_EQ(harness.run.speed.limitSpeed, c.limit) << c.field5;
    EXPECT_EQ(harness.run.speed.allowedSpeed, std::min(c.limit, kFullSpeed)) << c.field5;
    EXPECT_TRUE(harness.run.limitZoneOpen) << c.field5;
  }
}

// The tenth must fit a signed 32-bit integer: 21474836480 gives 2147483648, one too many, while
// 2147483647e1 still passes in the table above. `code` starts at 0, so a case that does not stop
// fails its check.
TEST(ZoneRule, SpeedTooLargeToConvertStopsWith207) {
  for (const char* field5 : {"1e12", "-1e12", "1e999", "21474836480"}) {
    RulesHarness harness;
    int code = 0;
    try {
      harness.apply(moduleText({std::string("'z_p 7 0 0 ") + field5}), false);
    } catch (const RunTimeStop& stop) {
      code = stop.code;
      EXPECT_EQ(std::string(stop.what()),
                std::string("test.dat: speed \"") + field5 + "\" is too large");
    }
    EXPECT_EQ(code, kSpeedOverflow) << field5;
  }
}

// Draw 0 makes sign 54 with limit 4, so the zone line shows 40 although its own field 5 says 100.
// The sign goes out before the directive that stood above it.
TEST(LimitSigns, SetTheLimitThatTheNextOpeningZoneShows) {
  RulesHarness harness;
  harness.script.add({0});
  EXPECT_EQ(
      harness.apply(moduleText({"//*lim", "'s 50 1 2 3 1 xx", "'z_p 100 1 2 100"}), false, 100000),
      routeText({"'s 100050 1 2 3 1 54", "//*lim", "'z_p 100100 1 2 40"}));
  EXPECT_EQ(harness.run.speed.limitSpeed, 4);
  EXPECT_EQ(harness.run.speed.allowedSpeed, kFullSpeed);  // neither rule recomputes it
}

TEST(LimitSigns, DrawTheirKindsOfSign) {
  const struct {
    const char* directive;
    std::uint16_t draw;
    const char* text;
    SpeedClass limit;
  } cases[] = {
      {"//*lim", 0, "54", 4}, {"//*lim", 25, "55", 6}, {"//*lim", 50, "56", 9},
      {"//*rob", 0, "70", 1}, {"//*rob", 25, "71", 3}, {"//*rob", 65, "172", 4},
  };
  for (const auto& c : cases) {
    RulesHarness harness;
    harness.script.add({c.draw});
    EXPECT_EQ(harness.apply(moduleText({c.directive, "'s 50 1 2 3 1"}), false),
              routeText({std::string("'s 50 1 2 3 1 ") + c.text, c.directive}))
        << c.directive << " " << c.draw;
    EXPECT_EQ(harness.run.speed.limitSpeed, c.limit);
  }
}

TEST(LimitSigns, AsTheLastLineWriteTheDirectiveOnly) {
  RulesHarness harness;
  EXPECT_EQ(harness.apply(moduleText({"//*rob 5"}), false), routeText({"//*rob 5"}));
  EXPECT_EQ(harness.run.speed.limitSpeed, kFullSpeed);
}

TEST(LineSpeedSigns, DrawTheLineSpeedAndRecomputeTheAllowedSpeed) {
  RulesHarness harness;
  harness.script.add({0, 99});
  harness.run.speed.signalSpeed = 6;
  EXPECT_EQ(harness.apply(moduleText({"'szl 100 1 2 3 1 x", "//*szl", "'q 200 1 2 3 1 x"}), false),
            routeText({"'s 100 1 2 3 1 128", "'z_p 100 1 3 60", "'s 200 1 2 3 1 129",
                       "'z_p 200 1 3 60"}));
  EXPECT_EQ(harness.run.speed.lineSpeed, kFullSpeed);
  EXPECT_EQ(harness.run.speed.allowedSpeed, 6);
}

// Each signal becomes a sign, a 'sem line and a speed record. The record shows 30 because limit 3
// is below the signal's class 4.
TEST(ShuntSignals, BecomeSemLinesWithTheirRecordAndClassFour) {
  RulesHarness harness;
  harness.script.add({60, 95});
  harness.run.speed.limitSpeed = 3;
  EXPECT_EQ(harness.apply(moduleText({"'sz 100 1 2 3 a b c d", "//*sz", "'x 200 1 2 3 a"}), false),
            routeText({"'s 100 1 2 3 1 176", "'sem 100 1 2 3 4 2 3", "'z_p 100 1 3 30",
                       "'s 200 1 2 3 1 176", "'sem 200 1 2 3 4 2 3", "'z_p 200 1 3 30"}));
  EXPECT_EQ(harness.run.speed.signalSpeed, 4);
  EXPECT_EQ(harness.nextAspect, 11);
  EXPECT_EQ(harness.run.speed.allowedSpeed, kFullSpeed);  // not recomputed
}

// The second argument to apply decides whether the line stays active; its distance moves from 10
// to 100010 even when it becomes a comment.
TEST(StopOnlyLines, BecomeCommentsWhereTheTrainDoesNotStop) {
  RulesHarness harness;
  EXPECT_EQ(harness.apply(moduleText({"'z_z 10 1"}), false, 100000),
            routeText({"//'z_z 100010 1"}));
  EXPECT_EQ(harness.apply(moduleText({"'z_z 10 1"}), true, 100000), routeText({"'z_z 100010 1"}));
}

TEST(ChanceBlocks, KeepOrDropTheirLines) {
  const struct {
    const char* directive;
    std::uint16_t draw;
    bool keep;
  } cases[] = {
      {"//% 100", 99, true}, {"//% 0", 0, false},    {"//%", 0, false},     {"//% 256", 0, false},
      {"//% 300", 43, true}, {"//% 300", 44, false}, {"//% $FF", 99, true},
  };
  for (const auto& c : cases) {
    RulesHarness harness;
    harness.script.add({c.draw});
    EXPECT_EQ(
        harness.apply(moduleText({c.directive, "'x 10", "//**", "'y 20"}), false),
        c.keep ? routeText({c.directive, "'x 10", "//**", "'y 20"}) : routeText({"//**", "'y 20"}))
        << c.directive << " draw " << c.draw;
  }
}

TEST(ChanceBlocks, ASkippedBlockEndsAtTheFirstBlockEnd) {
  RulesHarness harness;
  harness.script.add({0});
  EXPECT_EQ(
      harness.apply(
          moduleText({"//% 0", "'a 1", "//% 100", "'b 2", "//**", "'c 3", "//**", "'d 4"}), false),
      routeText({"//**", "'c 3", "//**", "'d 4"}));
}

TEST(ChanceBlocks, AnUnclosedSkippedBlockTakesTheRestOfTheModule) {
  RulesHarness harness;
  harness.script.add({50});
  EXPECT_EQ(harness.apply(moduleText({"'a 1", "//% 50", "'b 2", "'c 3"}), false),
            routeText({"'a 1"}));
}

// Copies modules one after the other, as the driver does.
struct Route {
  // `run` is built on `script`, so `script` must be declared first. These members outlive each
  // copy, which lets speeds, an open zone and the distance carry over.
  ScriptedRandom script;
  RunState run{script};
  std::uint32_t distance = 0;
  std::string text;
  std::string console;

  void copy(const std::string& body) {
    // With this header each module moves the distance on by 100000, so the third one starts at
    // 200000.
    TextReader module = TextReader::fromString("//*dlugosc\t1\r\n//*stac\t0\r\n" + body);
    TextWriter route(&text);
    std::ostringstream out;
    copyModule(module, route, distance, run, out);
    console += out.str();
  }
};

TEST(ChanceBlocks, LinesPassedOverGetNoStar) {
  Route route;
  route.script.add({0, 0});
  route.copy(moduleText({"//% 0", "'a 1", "'b 2", "//**", "'c 3"}));
  EXPECT_EQ(route.console, "**\r\n");
  EXPECT_EQ(route.text, routeText({"'z_p 0 0 0 110", "//**", "'c 3"}));
}

TEST(SpeedState, AllowedSpeedCarriesIntoTheNextModuleUntilRecomputed) {
  Route route;
  route.script.add({0, 0, 0});  // nextAspect, the "'sz" draw, nextAspect
  route.copy(moduleText({"'sz 100 1 2 3 a b c d"}));
  route.script.add({0, 0, 0});  // the limit sign, nextAspect, nextAspect
  route.copy(moduleText({"//*rob", "'s 50 1 2 3 1"}));
  route.copy("");
  // An empty body leaves just the opening speed record. It still shows 110 although signal speed 4
  // and limit 1 are set by now, since neither rule recomputed the allowed speed.
  EXPECT_EQ(route.text.substr(route.text.rfind("'z_p")), routeText({"'z_p 200000 0 0 110"}));
  route.script.add({0, 0});  // nextAspect, the line speed
  route.copy(moduleText({"'szl 100 1 2 3 1 x"}));
  route.script.add({0});
  route.copy("");
  // The line-speed sign recomputes: the minimum of line speed 10, limit 1 and signal 4.
  EXPECT_EQ(route.text.substr(route.text.rfind("'z_p")), routeText({"'z_p 400000 0 0 15"}));
}

// The second module opens with the 60 of the zone still open; its own zone line then closes that
// zone and shows 110, not 90.
TEST(ZoneRule, ZoneLeftOpenCarriesIntoTheNextModule) {
  Route route;
  route.script.add({0, 0});
  route.copy(moduleText({"'z_p 100 1 2 60"}));
  route.copy(moduleText({"'z_p 100 1 2 90"}));
  EXPECT_EQ(route.text, routeText({"'z_p 0 0 0 110", "'z_p 100 1 2 60", "'z_p 100000 0 0 60",
                                   "'z_p 100100 1 2 110"}));
}

}  // namespace
}  // namespace trakmer

/*
 * Checks reading a module's header, copying a module and deciding it without writing, on module
 * texts held in strings. The copy tests go through copy(), which runs copyModule with an in-memory
 * reader and writer and hands back the route bytes, the console text and the new distance. Random
 * draws come from a script, so their values and order fix the outcome, and startModule takes the
 * first of them before any body line is read. The run state belongs to the test, which can set it
 * before the copy and look at it afterwards.
 */
#include "modules/module_copier.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "testing/rules_harness.h"
#include "testing/scripted_random.h"

namespace trakmer {
namespace {

TEST(ReadModuleHeader, FindsLengthAndStation) {
  // When a header line is missing, its value comes from the last line that the search read:
  // without a length line, "b 6" gives length 6, and the station search, already at the end, gets
  // an empty line and gives 0. Values are cut to 8 bits, so 300 becomes 300 - 256 = 44 and -1
  // becomes 255. The station search starts below the length line, so a station line above it does
  // not count.
  const struct {
    const char* name;
    std::string bytes;
    int length;
    int station;
    const char* firstBody;  // field 1 of the next line, or "" at the end
  } cases[] = {
      {"plain", "//*dlugosc\t4\r\n//*stac\t0\r\nbody\r\n", 4, 0, "body"},
      {"stacja", "//*dlugosc\t2\r\n//*stacja\t7\r\nbody\r\n", 2, 7, "body"},
      {"lines around are dropped", "x\r\n//*dlugosc\t3\r\ny\r\n//*stac\t1\r\nbody\r\n", 3, 1,
       "body"},
      {"case differs", "//*dlugosc\t3\r\n//*Stac\t1\r\n//*stac\t2\r\nbody\r\n", 3, 2, "body"},
      {"length wraps", "//*dlugosc\t300\r\n//*stac\t-1\r\n", 44, 255, ""},
      {"negative length", "//*dlugosc\t-1\r\n//*stac\t0\r\n", 255, 0, ""},
      {"no field 2", "//*dlugosc\r\n//*stac\r\nbody\r\n", 0, 0, "body"},
      {"no length line", "a\t5\r\n//*stac\t1\r\nb\t6\r\n", 6, 0, ""},
      {"no station line", "//*dlugosc\t4\r\nb\t9\r\n", 4, 9, ""},
      {"station before length", "//*stac\t1\r\n//*dlugosc\t4\r\nb\t9\r\n", 4, 9, ""},
      {"empty file", "", 0, 0, ""},
      {"Ctrl-Z first", "\x1a//*dlugosc\t4\r\n", 0, 0, ""},
  };
  for (const auto& c : cases) {
    TextReader module = TextReader::fromString(c.bytes);
    ModuleHeader header;
    // Both values start at 99, which no case expects, so the empty inputs show that the header is
    // reset even when there is no line to read.
    header.length = header.stationCode = 99;
    readModuleHeader(module, header);
    EXPECT_EQ(header.length, c.length) << c.name;
    EXPECT_EQ(header.stationCode, c.station) << c.name;
    RouteLine next;
    // The search must stop right behind the station line: the next read gives the first body line,
    // or an empty field 1 when the data has ended.
    readRouteLine(next, module);
    EXPECT_EQ(next.field(1), c.firstBody) << c.name;
  }
}

struct CopyResult {
  std::string route;
  std::string console;
  std::uint32_t distance;
};

// `distance` is a copy, so the caller's value stays and the sum comes back in the result. `run` is
// the caller's own, so its speeds, counts and limit zone can be checked after the call.
CopyResult copy(const std::string& module, std::uint32_t distance, RunState& run) {
  CopyResult result;
  TextReader file = TextReader::fromString(module);
  TextWriter route(&result.route);
  std::ostringstream console;
  copyModule(file, route, distance, run, console);
  result.console = console.str();
  result.distance = distance;
  return result;
}

TEST(CopyModule, WritesTheStartRecordAndShiftedBodyLines) {
  ScriptedRandom script{0};
  RunState run(script);
  // Start distance 3 puts the module at 3 * 100000 = 300000, so 250 becomes 300250, and length 4
  // moves the distance to 7. The "//" line keeps its 12 unshifted, and the line with nothing but a
  // tab is still written and earns a star.
  const CopyResult result =
      copy("//*dlugosc\t4\r\n//*stac\t0\r\n'x\t250\r\n// 12 word\r\n\t\r\n", 3, run);
  EXPECT_EQ(result.route,
            "'z_p\t300000\t0\t0\t110\t\r\n"
            "'x\t300250\t\r\n"
            "//\t12\tword\t\r\n"
            "\t\r\n");
  EXPECT_EQ(result.console, "***\r\n");
  EXPECT_EQ(result.distance, 7u);
  // The single draw went to the first aspect; none of these body lines has a keyword that a rule
  // takes, so nothing else draws.
  EXPECT_EQ(script.remaining(), 0u);
}

TEST(CopyModule, ShiftsPositionsByTheStartDistance) {
  // One unit of distance is 100000 positions, so start 1 with -50 gives 100000 - 50 = 99950. Text
  // that is no number counts as 0, and "007" comes out as 7 because the field is written anew from
  // its value.
  const struct {
    std::uint32_t start;
    const char* field2;
    const char* shifted;
  } cases[] = {
      {0, "250", "250"}, {1, "-50", "99950"},  {1, "abc", "100000"},
      {0, "007", "7"},   {12, "0", "1200000"}, {255, "1", "25500001"},
  };
  for (const auto& c : cases) {
    ScriptedRandom script{0};
    RunState run(script);
    const CopyResult result =
        copy(std::string("//*dlugosc\t0\r\n//*stac\t0\r\n'x\t") + c.field2 + "\r\n", c.start, run);
    // Cuts off the speed record that opens the module's part of the route, leaving the one body
    // line.
    const std::string line = result.route.substr(result.route.find("\r\n") + 2);
    EXPECT_EQ(line, std::string("'x\t") + c.shifted + "\t\r\n") << c.start << " " << c.field2;
  }
}

TEST(CopyModule, HeaderOnlyModuleGivesTheStartRecordAndAnEmptyConsoleLine) {
  ScriptedRandom script{0};
  RunState run(script);
  // The opening record carries the speed that the run brings into the module, here 4, written as
  // 40.
  run.speed.allowedSpeed = 4;
  const CopyResult result = copy("//*dlugosc\t2\r\n//*stac\t1\r\n", 0, run);
  EXPECT_EQ(result.route, "'z_p\t0\t0\t0\t40\t\r\n");
  // Without body lines there is no star, but the line end after the module still comes.
  EXPECT_EQ(result.console, "\r\n");
  EXPECT_EQ(result.distance, 2u);
}

TEST(CopyModule, CtrlZEndsTheModule) {
  ScriptedRandom script{0};
  RunState run(script);
  // The data ends at the 0x1a byte although more bytes follow, so the "'b" line is neither written
  // nor given a star.
  const CopyResult result = copy("//*dlugosc\t1\r\n//*stac\t0\r\n'a\t1\r\n\x1a'b\t2\r\n", 0, run);
  EXPECT_EQ(result.route, "'z_p\t0\t0\t0\t110\t\r\n'a\t1\t\r\n");
  EXPECT_EQ(result.console, "*\r\n");
}

TEST(CopyModule, TrainStopsAtStationsOfItsKind) {
  const struct {
    TrainKind kind;
    int station;
    bool stops;
  } cases[] = {
      {TrainKind::stopping, 0, false}, {TrainKind::fast, 0, false},
      {TrainKind::stopping, 1, true},  {TrainKind::fast, 1, false},
      {TrainKind::stopping, 2, true},  {TrainKind::fast, 2, true},
      {TrainKind::stopping, 7, true},  {TrainKind::fast, 7, false},
  };
  for (const auto& c : cases) {
    ScriptedRandom script{0};
    RunState run(script);
    run.trainKind = c.kind;
    // The "'z_z" line makes the stop decision visible in the route: it stays as it is where the
    // train stops and gets "//" put before its keyword where it passes.
    const CopyResult result =
        copy("//*dlugosc\t1\r\n//*stac\t" + std::to_string(c.station) + "\r\n'z_z\t5\r\n", 0, run);
    EXPECT_EQ(result.route.substr(result.route.find("\r\n") + 2),
              c.stops ? "'z_z\t5\t\r\n" : "//'z_z\t5\t\r\n")
        << "station " << c.station << (c.kind == TrainKind::fast ? ", fast" : ", stopping");
  }
}

// A module with a line for every keyword.
const std::string& everyKeywordModule() {
  // Built once, so the returned reference stays valid for every test that uses it. The order of
  // lines matters: each fetching or limit sign directive stands directly above the line it takes,
  // and the second "'z_p" closes the zone that the first opens.
  static const std::string module =
      "//*dlugosc\t2\r\n//*stac\t7\r\n" + moduleText({"'sem 100 1 2 3 a b c d",
                                                      "'sp 200 1 2 3 a b c d",
                                                      "//*sp 0",
                                                      "'sp 300 1 2 3 a b c d",
                                                      "//*sbl",
                                                      "'x 400 1 2 3 a b c d",
                                                      "'os 500 1 2 3 a b c d",
                                                      "//*os 11",
                                                      "'os 600 1 2 3 a b c d",
                                                      "'szl 700 1 2 3 1 x",
                                                      "//*szl",
                                                      "'q 800 1 2 3 1 x",
                                                      "//*lim",
                                                      "'s 850 1 2 3 1 x",
                                                      "'z_p 900 1 2 120 x",
                                                      "'z_z 950 1",
                                                      "//% 50",
                                                      "'x 1000 dropped",
                                                      "//**",
                                                      "//*spsem 6",
                                                      "'sem 1100 1 2 3 a b c d",
                                                      "'sz 1200 1 2 3 a b c d",
                                                      "//*sz",
                                                      "'x 1300 1 2 3 a b c d",
                                                      "//*rob",
                                                      "'s 1400 1 2 3 1 x",
                                                      "'z_p 1500 1 2 100",
                                                      "// koniec 1"});
  return module;
}

TEST(CopyModule, ModuleWithEveryKeywordGivesTheExactRoute) {
  // The rules take these ten values in the order of the module's lines, after the first aspect's
  // draw. Adding, removing or moving a line that draws hands the later values to other rules and
  // changes the route expected below.
  ScriptedRandom script{30, 60, 0, 0, 99, 50, 70, 90, 0, 25};
  RunState run(script);
  const CopyResult result = copy(everyKeywordModule(), 1, run);
  EXPECT_EQ(result.route, routeText({"'z_p 100000 0 0 110",
                                     "'s 100100 1 2 3 1 194",
                                     "'sem 100100 1 2 3 2 4 3 d",
                                     "'z_p 100100 1 3 60",
                                     "'s 100200 1 2 3 1 188",
                                     "'sem 100200 1 2 3 4 4 3",
                                     "'z_p 100200 1 3 60",
                                     "'s 100300 1 2 3 1 188",
                                     "'s 100300 1 2 3 a 140 c d",
                                     "'z_p 100300 1 3 60",
                                     "'s 100400 1 2 3 1 196",
                                     "'sem 100400 1 2 3 4 2 3",
                                     "'z_p 100400 1 3 110",
                                     "'sem 100500 1 2 3 3 2 3",
                                     "'z_p 100500 1 3 110",
                                     "'s 100600 1 2 3 a 101 c d",
                                     "'z_p 100600 1 3 110",
                                     "'s 100700 1 2 3 1 128",
                                     "'z_p 100700 1 3 100",
                                     "'s 100800 1 2 3 1 129",
                                     "'z_p 100800 1 3 110",
                                     "'s 100850 1 2 3 1 56",
                                     "//*lim",
                                     "'z_p 100900 1 2 90",
                                     "'z_z 100950 1",
                                     "//**",
                                     "'sem 101100 1 2 3 0 2 3 d",
                                     "'z_p 101100 1 3 90",
                                     "'s 101200 1 2 3 1 176",
                                     "'sem 101200 1 2 3 4 2 3",
                                     "'z_p 101200 1 3 40",
                                     "'s 101300 1 2 3 1 176",
                                     "'sem 101300 1 2 3 4 2 3",
                                     "'z_p 101300 1 3 40",
                                     "'s 101400 1 2 3 1 71",
                                     "//*rob",
                                     "'z_p 101500 1 2 40",
                                     "// koniec 1"}));
  EXPECT_EQ(result.console, std::string(18, '*') + "\r\n");
  EXPECT_EQ(result.distance, 3u);
  EXPECT_EQ(script.remaining(), 0u);
  // The closing "'z_p" must leave no limit behind, or it would reach into the modules that follow.
  EXPECT_FALSE(run.limitZoneOpen);
  EXPECT_EQ(run.speed.limitSpeed, kFullSpeed);
}

TEST(DecideModule, DecidesAsTheCopyDoesAndWritesNothing) {
  const struct {
    const char* name;
    std::string module;
    TrainKind train;
  } cases[] = {
      {"every keyword", everyKeywordModule(), TrainKind::stopping},
      {"every keyword, fast train", everyKeywordModule(), TrainKind::fast},
      {"unclosed chance block", "//*dlugosc\t1\r\n//*stac\t0\r\n//% 10\r\n'sem 1 2\r\n",
       TrainKind::stopping},
      {"directive last", "//*dlugosc\t1\r\n//*stac\t0\r\n'z_p 5 1 2 70\r\n//*sbl 4",
       TrainKind::stopping},
      // The fetched line is shifted whatever its keyword, and the chance block
      // takes its chance from the shifted field 2.
      {"directive fetches a chance block",
       "//*dlugosc\t1\r\n//*stac\t0\r\n//*sbl\t2\r\n//%\t50\r\n'x\t1\r\n//**\r\n'y\t2\r\n",
       TrainKind::stopping},
  };
  for (const auto& c : cases) {
    // More than any of them takes.
    const auto draws = [] {
      // The ten values of the exact route test, three times over, so that no case runs out of
      // draws whichever way its rules go.
      return ScriptedRandom{30, 60, 0,  0, 99, 50, 70, 90, 0, 25, 30, 60, 0,  0, 99,
                            50, 70, 90, 0, 25, 30, 60, 0,  0, 99, 50, 70, 90, 0, 25};
    };
    // Copy and decision each need their own script and run state, since both use up draws and
    // change the run; sharing either would let the first affect the second.
    ScriptedRandom copyDraws = draws();
    ScriptedRandom decideDraws = draws();
    RunState copied(copyDraws);
    RunState decided(decideDraws);
    copied.trainKind = decided.trainKind = c.train;
    const CopyResult result = copy(c.module, 1, copied);

    TextReader file = TextReader::fromString(c.module);
    std::ostringstream console;
    std::uint32_t distance = 1;
    decideModule(file, distance, decided, console);
    EXPECT_EQ(console.str(), result.console) << c.name;
    EXPECT_EQ(distance, result.distance) << c.name;
    // Both scripts began with the same length, so equal remainders mean equally many draws. One
    // draw more or less in the decision would shift the values for all modules after it.
    EXPECT_EQ(decideDraws.remaining(), copyDraws.remaining()) << c.name;
    // Speeds, open zone and summary are what a module hands on to the next, so they must agree
    // even though the decision writes no route.
    EXPECT_TRUE(decided.speed == copied.speed) << c.name;
    EXPECT_EQ(decided.limitZoneOpen, copied.limitZoneOpen) << c.name;
    EXPECT_TRUE(decided.summary == copied.summary) << c.name;
  }
}

}  // namespace
}  // namespace trakmer

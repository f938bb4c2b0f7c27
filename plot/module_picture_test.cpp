#include "plot/module_picture.h"

#include <gtest/gtest.h>

#include <string>

#include "app/module_findings.h"
#include "console/console.h"
#include "modules/module_copier.h"
#include "testing/fixture_route.h"

namespace trakmer {
namespace {

TEST(IsModuleFile, TellsAModuleByItsHeaderBeforeAnySpeedRecord) {
  const struct {
    const char* what;
    std::string text;
    bool module;
  } cases[] = {
      {"a module", dosText({"// uwagi", "//*dlugosc\t2", "//*stacja\t7", "'sem\t1"}), true},
      {"a module without a station line", dosText({"//*dlugosc\t2", "'sem\t1"}), false},
      {"a module with a speed record as a note above its header",
       dosText({"// z trasy:", "'z_p\t0\t0\t0\t110", "//*dlugosc\t2", "//*stac\t0"}), true},
      {"a route", kFixtureRoute, false},
      {"a route with a header line in a module's body",
       dosText({"//a.dat", "'z_p\t0\t0\t0\t110\t", "//*dlugosc\t2\t", "//*stac\t0\t"}), false},
      {"an empty file", "", false},
  };
  for (const auto& c : cases) {
    TextReader file = TextReader::fromString(c.text, "f.dat");
    EXPECT_EQ(isModuleFile(file), c.module) << c.what;
    EXPECT_EQ(file.lineNumber(), 0) << c.what;
  }
}

// The picture of a module is that of the route that the copier makes of it
// alone, from position 0, with the same seed and train.
TEST(ModuleProfile, IsTheProfileOfTheGeneratorsOwnCopy) {
  const std::string module =
      dosText({"//*dlugosc\t2", "//*stac\t7", "//*sp", "'sp\t1000\t1\t3\t0\t1\t1\t3", "//*spsem\t0",
               "'sem\t9000\t1\t3\t0\t2\t2\t3", "'z_z\t15000\t1"});
  for (const TrainKind train : {TrainKind::stopping, TrainKind::fast}) {
    XoshiroRandom source(7, Reseeding::keepSequence);
    RunState run(source);
    run.trainKind = train;
    std::string route = "//m.dat\r\n";
    {
      TextWriter writer(&route);
      SilentBuffer silence;
      std::ostream console(&silence);
      std::uint32_t distance = 0;
      TextReader copied = TextReader::fromString(module, "m.dat");
      copyModule(copied, writer, distance, run, console);
      writer.close();
    }
    TextReader file = TextReader::fromString(module, "m.dat");
    const RouteProfile drawn = moduleProfile(file, {7, train}, checkFindings(file)).profile;
    const RouteProfile expected = profileOf(route);
    ASSERT_EQ(drawn.records.size(), expected.records.size());
    for (std::size_t i = 0; i < drawn.records.size(); ++i) {
      EXPECT_EQ(drawn.records[i].speedKmh, expected.records[i].speedKmh) << i;
      EXPECT_EQ(drawn.records[i].position, expected.records[i].position) << i;
    }
    ASSERT_EQ(drawn.stations.size(), 1u);
    EXPECT_EQ(drawn.stations[0].stopsHere, train == TrainKind::stopping);
    EXPECT_TRUE(drawn.findings.empty());
  }
}

// A module that leaves a zone open and has a line the picture cannot use,
// both after a chance block without its end, and a speed record as a note.
const std::string kFaultyModule = dosText({
    "// z trasy:",
    "'z_p\t0\t0\t0\t110",
    "//*dlugosc\t2",
    "//*stac\t0",
    "'sem\t10000\t1\t3\t0\t2\t2\t3",
    "'z_p\t20000\t1\t0\t60",  // 6: the zone left open
    "//%\t50",                // 7: no end
    "'sem\t30000\t1\t3",      // 8: no field 6
    "'tor\t190000\t1",
});

// What the picture says of a module names the module's own lines, in every
// seed, though the copy holds records and sign lines of its own.
TEST(ModuleProfile, FactsNameTheModulesOwnLines) {
  int keptBlocks = 0;
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    TextReader file = TextReader::fromString(kFaultyModule, "m.dat");
    const ModuleProfile drawn = moduleProfile(file, {seed, TrainKind::stopping});
    EXPECT_EQ(drawn.profile.unclosedZoneLine, 6) << seed;
    const PassedOver& passed = drawn.profile.passedOver;
    if (passed.count > 0) {
      ++keptBlocks;
      EXPECT_EQ(passed.firstLine, 8) << seed;
    }
    EXPECT_EQ(drawn.moduleLength, 200000);
    EXPECT_EQ(drawn.lastPosition, 190000);
  }
  EXPECT_GT(keptBlocks, 0);
  EXPECT_LT(keptBlocks, 20);
}

// --copy writes what the picture draws: the same copy, line for line.
TEST(ModuleCopyText, IsTheCopyThatThePictureDraws) {
  for (std::uint64_t seed = 1; seed <= 10; ++seed) {
    TextReader forText = TextReader::fromString(kFaultyModule, "m.dat");
    TextReader forPicture = TextReader::fromString(kFaultyModule, "m.dat");
    const RouteProfile copied = profileOf(moduleCopyText(forText, {seed, TrainKind::fast}));
    const RouteProfile drawn = moduleProfile(forPicture, {seed, TrainKind::fast}).profile;
    ProfileTally fromCopy, fromPicture;
    replayProfile(copied, fromCopy);
    replayProfile(drawn, fromPicture);
    EXPECT_EQ(fromCopy.records, fromPicture.records) << seed;
    EXPECT_EQ(fromCopy.signals, fromPicture.signals) << seed;
    EXPECT_EQ(fromCopy.zones, fromPicture.zones) << seed;
  }
}

}  // namespace
}  // namespace trakmer

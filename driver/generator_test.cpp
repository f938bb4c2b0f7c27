#include "driver/generator.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "rules/random.h"
#include "testing/scratch_dir.h"
#include "testing/scripted_random.h"

namespace trakmer {
namespace {

// A whole run in a scratch directory of its own, made the current one for the run.
class GeneratorRun : public testing::Test {
 protected:
  ~GeneratorRun() override { std::filesystem::current_path(before_); }

  int run(RandomSource& source, const RunOptions& options) {
    std::filesystem::current_path(dir_.path());
    std::istringstream in;
    return runTrakmer(in, out_, err_, source, options);
  }

  std::filesystem::path before_ = std::filesystem::current_path();
  ScratchDir dir_;
  std::ostringstream out_;
  std::ostringstream err_;
};

// Every count of the report follows from the modules and the scripted draws:
// a start module with both kinds of chance block, a transition with a limit
// zone at a station the fast train passes, an ordinary module taken twice (the
// second time for a transition that its family does not have), and an end
// module at a station where every train stops.
TEST_F(GeneratorRun, SummaryCountsWhatTheRunDecided) {
  dir_.put("moduly.dat",
           "// start 0\r\ns0.dat\r\n\r\n// start 1\r\ns0.dat\r\n\r\n"
           "// zwykle 0\r\nz1.dat\r\n\r\n// zwykle 1\r\nz1.dat\r\n\r\n"
           "// przejsciowe 0\r\np01.dat\r\n\r\n// przejsciowe 1\r\n\r\n"
           "// koncowe 0\r\nk1.dat\r\n\r\n// koncowe 1\r\nk1.dat\r\n");
  dir_.put("s0.dat",
           "//*dlugosc\t1\r\n//*stac\t0\r\n'sem\t100\t1\t3\t0\t2\t2\t3\r\n"
           "//%\t100\r\n'x\t200\r\n//**\r\n//%\t0\r\n'y\t300\r\n//**\r\n");
  dir_.put("p01.dat",
           "//*dlugosc\t1\r\n//*stac\t7\r\n'z_p\t10\t1\t0\t60\r\n"
           "'sem\t50\t1\t3\t0\t2\t2\t3\r\n'z_p\t80\t1\t0\t100\r\n");
  dir_.put("z1.dat", "//*dlugosc\t1\r\n//*stac\t0\r\n'sem\t100\t1\t3\t0\t2\t2\t3\r\n");
  dir_.put("k1.dat", "//*dlugosc\t1\r\n//*stac\t2\r\n'z_z\t10\r\n");
  dir_.put("dzwieki.dat", "0\ta.wav\r\n");
  dir_.put("dzw_posp.dat", "/ jedyny\r\nb.wav\r\n\r\n");

  ScriptedRandom script{
      70,             // family 0
      0,  0, 30,      // s0.dat; its first main signal shows 40 and announces 60
      99, 0,          // the block of 100 % is kept, the one of 0 % dropped
      0,  0, 60, 90,  // a transition, p01.dat; its signal shows 100 (under a limit of 60)
      50, 0, 95, 0,   // an ordinary module of family 1; its signal shows 110
      2,  0, 30, 0,   // no transition in family 1: z1.dat again; its signal shows 60
      0,  0,          // k1.dat
      0,              // the sound section
  };
  RunOptions options;
  options.answers = {2, TrainKind::fast, "r.dat"};
  options.quiet = true;
  options.summary = true;
  ASSERT_EQ(run(script, options), 0) << err_.str();
  EXPECT_EQ(script.remaining(), 0u);
  EXPECT_EQ(out_.str(),
            "route length: 2.5 km, 500000 units of position\r\n"
            "start modules: 1 (family 0: 1, family 1: 0)\r\n"
            "ordinary modules: 2 (family 0: 0, family 1: 2)\r\n"
            "transition modules: 1 (family 0: 1, family 1: 0)\r\n"
            "end modules: 1 (family 0: 0, family 1: 1)\r\n"
            "stations: with a stop 1, without a stop 1\r\n"
            "main signals: 4 (40 km/h: 1, 60 km/h: 1, 100 km/h: 1, 110 km/h: 1)\r\n"
            "chance blocks: kept 1, dropped 1\r\n"
            "limit zones: 1\r\n"
            "speed records: 11, lowest 40 km/h, highest 110 km/h\r\n");
  EXPECT_EQ(err_.str(), "");
  // The speed records counted are the ones the route holds.
  const std::string route = dir_.get("r.dat");
  std::size_t records = 0;
  for (std::size_t at = 0; (at = route.find("'z_p\t", at)) != std::string::npos; ++at) ++records;
  EXPECT_EQ(records, 11u) << route;
}

// A pack of one module of length 1 in each list, named for its list: s0 and
// s1 start, z0 and z1 ordinary, p0 and p1 transition, k0 and k1 end modules.
class ForcedModuleRun : public GeneratorRun {
 protected:
  void SetUp() override {
    dir_.put("moduly.dat", catalogue("s1.dat"));
    for (const char* name : {"s0", "s1", "z0", "z1", "p0", "p1", "k0", "k1"}) {
      dir_.put(std::string(name) + ".dat", "//*dlugosc\t1\r\n//*stac\t0\r\n'x\t5\r\n");
    }
    dir_.put("dzwieki.dat", "0\ta.wav\r\n");
    dir_.put("dzw_osob.dat", "/ jedyny\r\nb.wav\r\n\r\n");
  }

  // The catalogue, with `start1` as the start list of family 1, `end1` as the
  // end list of family 1 and the ordinary list of family 0 in `ordinary0`.
  static std::string catalogue(const std::string& start1, const std::string& end1 = "k1.dat",
                               const std::string& ordinary0 = "z0.dat") {
    return "// 1\r\ns0.dat\r\n\r\n// 2\r\n" + start1 + "\r\n\r\n// 3\r\n" + ordinary0 +
           "\r\n\r\n// 4\r\nz1.dat\r\n\r\n"
           "// 5\r\np0.dat\r\n\r\n// 6\r\np1.dat\r\n\r\n// 7\r\nk0.dat\r\n\r\n"
           "// 8\r\n" +
           end1 + "\r\n";
  }

  // The modules of the route made with --with `name`, in their order, as
  // "s0 z0 k0"; with the line of the stretch it takes in `stretch`.
  std::string modules(const std::string& name, std::uint64_t seed, std::string& stretch,
                      std::uint32_t kilometres = 3) {
    XoshiroRandom source(seed, Reseeding::keepSequence);
    RunOptions options;
    options.answers = {kilometres, TrainKind::stopping, "r.dat"};
    options.quiet = true;
    options.withModule = name;
    out_.str("");
    if (run(source, options) != 0) return "refused: " + err_.str();
    stretch = out_.str();
    std::string order;
    const std::string route = dir_.get("r.dat");
    std::size_t at = 0;
    while ((at = route.find("//", at)) != std::string::npos) {
      const std::size_t end = std::min(route.find(".dat", at), route.find("\r\n", at));
      order += (order.empty() ? "" : " ") + route.substr(at + 2, end - at - 2);
      at = end;
    }
    return order;
  }
};

TEST_F(ForcedModuleRun, TheModuleComesAsEarlyAsItsListAllows) {
  const struct {
    const char* name;
    const char* begins;   // how every route with it begins
    const char* stretch;  // the line that says where it stands
  } cases[] = {
      {"s0.dat", "s0", "module s0.dat on the route from 0 km to 0.5 km\r\n"},
      {"s1.dat", "s1", "module s1.dat on the route from 0 km to 0.5 km\r\n"},
      {"z0.dat", "s0 z0", "module z0.dat on the route from 0.5 km to 1 km\r\n"},
      {"z1.dat", "s1 z1", "module z1.dat on the route from 0.5 km to 1 km\r\n"},
      {"p0.dat", "s0 p0 z1", "module p0.dat on the route from 0.5 km to 1 km\r\n"},
      {"p1.dat", "s1 p1 z0", "module p1.dat on the route from 0.5 km to 1 km\r\n"},
  };
  for (const auto& c : cases) {
    // Seeds of both drawn families: the family is the module's all the same.
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
      std::string stretch;
      const std::string order = modules(c.name, seed, stretch);
      EXPECT_EQ(order.rfind(c.begins, 0), 0u) << c.name << " seed " << seed << ": " << order;
      EXPECT_EQ(stretch, c.stretch) << c.name << " seed " << seed;
    }
  }
}

// An end module ends a route of the length asked, which stays in a family
// whose end list holds it: there, an ordinary module comes in place of a
// transition that would leave it.
TEST_F(ForcedModuleRun, AnEndModuleEndsARouteOfTheLengthAsked) {
  int transitions = 0;
  for (const char* end : {"k0.dat", "k1.dat"}) {
    const std::string family(1, end[1]);
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
      std::string stretch;
      const std::string order = modules(end, seed, stretch, 20);
      std::string expected = "s" + family;
      for (int i = 0; i < 39; ++i) expected += " z" + family;
      EXPECT_EQ(order, expected + " k" + family) << end << " " << seed;
      EXPECT_EQ(stretch, "module " + std::string(end) + " on the route from 20 km to 20.5 km\r\n");
    }
  }
  // Held by both end lists, the module ends a route of either family.
  dir_.put("moduly.dat", catalogue("s1.dat", "k0.dat"));
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    std::string stretch;
    const std::string order = modules("k0.dat", seed, stretch, 20);
    EXPECT_EQ(order.substr(order.size() - 3), " k0") << order;
    if (order.find(" p") != std::string::npos) ++transitions;
  }
  EXPECT_GT(transitions, 0);
}

// A name as the catalogue spells it is found as the generator reads the
// entry, cut to 12 characters, and a line says so.
TEST_F(ForcedModuleRun, ANameLongerThanAnEntryIsCutAsTheGeneratorCutsIt) {
  dir_.put("moduly.dat", catalogue("s1.dat", "k1.dat", "szlak0a_nowy.dat"));
  dir_.put("szlak0a_nowy", "//*dlugosc\t1\r\n//*stac\t0\r\n'x\t5\r\n");
  std::string stretch;
  err_.str("");
  EXPECT_EQ(modules("szlak0a_nowy.dat", 1, stretch).rfind("s0 szlak0a_nowy", 0), 0u);
  EXPECT_EQ(err_.str(),
            "trakmer: the name szlak0a_nowy.dat has more than 12 characters; the generator reads "
            "only szlak0a_nowy of moduly.dat, and the route takes that module\r\n");
  EXPECT_EQ(stretch, "module szlak0a_nowy on the route from 0.5 km to 1 km\r\n");
}

// The route is in place before the sound list is set up: where the module
// stands is told also when that fails.
TEST_F(ForcedModuleRun, TheLineOfWhereItStandsComesAlsoWhenTheSoundListFails) {
  std::remove(dir_.file("dzwieki.dat").c_str());
  XoshiroRandom source(1, Reseeding::keepSequence);
  RunOptions options;
  options.answers = {3, TrainKind::stopping, "r.dat"};
  options.quiet = true;
  options.withModule = "z0.dat";
  try {
    run(source, options);
    ADD_FAILURE() << "the run went on without a sound list";
  } catch (const RunTimeStop& stop) {
    EXPECT_EQ(stop.code, 2);
  }
  EXPECT_EQ(out_.str(), "module z0.dat on the route from 0.5 km to 1 km\r\n");
  EXPECT_TRUE(dir_.has("r.dat"));
}

TEST_F(ForcedModuleRun, AModuleTheRouteCannotTakeIsRefusedBeforeAnythingIsWritten) {
  std::string stretch;
  EXPECT_EQ(modules("Z1.DAT", 1, stretch),
            "refused: trakmer: there is no module Z1.DAT in moduly.dat (did you mean: z1.dat?); "
            "no route was made\r\n");
  EXPECT_FALSE(dir_.has("r.dat"));
  err_.str("");
  EXPECT_EQ(modules("z.dat", 1, stretch),
            "refused: trakmer: there is no module z.dat in moduly.dat (did you mean: z0.dat, "
            "z1.dat?); no route was made\r\n");
  err_.str("");
  EXPECT_EQ(modules("zwykly_modul.dat", 1, stretch),
            "refused: trakmer: there is no module zwykly_modul.dat in moduly.dat; no route was "
            "made\r\n");
  err_.str("");
  dir_.put("moduly.dat", catalogue(""));
  EXPECT_EQ(modules("z1.dat", 1, stretch),
            "refused: trakmer: moduly.dat: list 2 (start modules, family 1) is empty; "
            "no route was made\r\n");
  EXPECT_FALSE(dir_.has("r.dat"));
}

// A pack of modules of length 1, two or three to most lists.
class LeftOutRun : public GeneratorRun {
 protected:
  void SetUp() override {
    const std::vector<std::vector<std::string>> lists = {{"s0a.dat", "s0b.dat"},
                                                         {"s1.dat"},
                                                         {"z0a.dat", "z0b.dat", "z0c.dat"},
                                                         {"z1a.dat", "z1b.dat"},
                                                         {"p0.dat"},
                                                         {"p1.dat"},
                                                         {"k0.dat"},
                                                         {"k1a.dat", "k1b.dat"}};
    std::string catalogue;
    for (const auto& list : lists) {
      catalogue += "// lista\r\n";
      for (const std::string& name : list) {
        catalogue += name + "\r\n";
        dir_.put(name, "//*dlugosc\t1\r\n//*stac\t0\r\n'x\t5\r\n");
      }
      catalogue += "\r\n";
    }
    dir_.put("moduly.dat", catalogue);
    dir_.put("dzwieki.dat", "0\ta.wav\r\n");
    dir_.put("dzw_osob.dat", "/ jedyny\r\nb.wav\r\n\r\n");
  }

  // The route of `seed`, 5 km for a stopping train, without the modules `without`.
  std::string route(std::uint64_t seed, const std::vector<std::string>& without) {
    XoshiroRandom source(seed, Reseeding::keepSequence);
    RunOptions options;
    options.answers = {5, TrainKind::stopping, "r.dat"};
    options.quiet = true;
    options.withoutModules = without;
    if (run(source, options) != 0) return "refused: " + err_.str();
    return dir_.get("r.dat");
  }
};

TEST_F(LeftOutRun, TheRouteIsThatOfACatalogueWithoutTheirLinesAndNeverTakesThem) {
  const std::vector<std::string> without = {"z0b.dat", "k1a.dat"};
  int takenOtherwise = 0;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    const std::string catalogue = dir_.get("moduly.dat");
    const std::string everything = route(seed, {});
    for (const std::string& name : without)
      takenOtherwise += everything.find("//" + name) != std::string::npos ? 1 : 0;
    const std::string leftOut = route(seed, without);
    for (const std::string& name : without)
      EXPECT_EQ(leftOut.find("//" + name), std::string::npos) << seed << ": " << name;
    std::string edited = catalogue;
    for (const std::string& name : without)
      edited.erase(edited.find(name + "\r\n"), name.size() + 2);
    dir_.put("moduly.dat", edited);
    EXPECT_EQ(route(seed, {}), leftOut) << seed;
    dir_.put("moduly.dat", catalogue);
  }
  // The modules are taken in many of these seeds when nothing leaves them out.
  EXPECT_GT(takenOtherwise, 10);
}

TEST_F(LeftOutRun, WhatGivesNoRouteIsRefusedBeforeTheFirstQuestion) {
  const std::string catalogue = dir_.get("moduly.dat");
  const struct {
    std::string without;
    std::string message;
    std::string catalogue = "";  // moduly.dat, when another than the pack's
  } cases[] = {
      {"s1.dat", "--without: list 2 (start modules, family 1) of moduly.dat is left empty"},
      {"Z1a.dat",
       "--without: there is no module Z1a.dat in moduly.dat (did you mean: k1a.dat, z1a.dat?)"},
      // The catalogue's own empty list, once it is read.
      {"z0b.dat", "moduly.dat: list 8 (end modules, family 1) is empty",
       catalogue.substr(0, catalogue.rfind("k1a.dat"))},
  };
  for (const auto& c : cases) {
    dir_.put("moduly.dat", c.catalogue.empty() ? catalogue : c.catalogue);
    out_.str("");
    err_.str("");
    XoshiroRandom source(1, Reseeding::keepSequence);
    RunOptions options;
    options.withoutModules = {c.without};
    EXPECT_EQ(run(source, options), kRefused) << c.message;
    EXPECT_EQ(out_.str(), std::string(kBannerTitle) + "\r\n" + std::string(kBannerNotice) + "\r\n");
    EXPECT_EQ(err_.str(), "trakmer: " + c.message + "; no route was made\r\n");
    EXPECT_FALSE(dir_.has("trasa.dat"));
  }
}

TEST_F(LeftOutRun, TheSummaryNamesTheModulesLeftOut) {
  XoshiroRandom source(3, Reseeding::keepSequence);
  RunOptions options;
  options.answers = {2, TrainKind::stopping, "r.dat"};
  options.quiet = true;
  options.summary = true;
  options.withoutModules = {"k1a.dat", "z0b.dat", "k1a.dat"};
  ASSERT_EQ(run(source, options), 0) << err_.str();
  EXPECT_NE(out_.str().find("\r\nend modules: 1 (family 0: "), std::string::npos);
  EXPECT_NE(out_.str().find(")\r\nmodules left out: k1a.dat, z0b.dat\r\nstations: "),
            std::string::npos)
      << out_.str();
}

}  // namespace
}  // namespace trakmer

#include "driver/generator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "routeline/scratch_dir.h"
#include "rules/scripted_random.h"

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
// second time for a transition that its variant does not have), and an end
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
      70,             // variant 0
      0,  0, 30,      // s0.dat; its first main signal shows 40 and announces 60
      99, 0,          // the block of 100 % is kept, the one of 0 % dropped
      0,  0, 60, 90,  // a transition, p01.dat; its signal shows 100 (under a limit of 60)
      50, 0, 95, 0,   // an ordinary module of variant 1; its signal shows 110
      2,  0, 30, 0,   // no transition in variant 1: z1.dat again; its signal shows 60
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
            "dlugosc trasy: 2.5 km, 500000 jednostek pozycji\r\n"
            "moduly poczatkowe: 1 (wariant 0: 1, wariant 1: 0)\r\n"
            "moduly zwykle: 2 (wariant 0: 0, wariant 1: 2)\r\n"
            "moduly przejsciowe: 1 (wariant 0: 1, wariant 1: 0)\r\n"
            "moduly koncowe: 1 (wariant 0: 0, wariant 1: 1)\r\n"
            "stacje: z postojem 1, bez postoju 1\r\n"
            "semafory glowne: 4 (40 km/h: 1, 60 km/h: 1, 100 km/h: 1, 110 km/h: 1)\r\n"
            "bloki losowe: zostawione 1, pominiete 1\r\n"
            "strefy ograniczen: 1\r\n"
            "rekordy predkosci: 11, najnizsza 40 km/h, najwyzsza 110 km/h\r\n");
  EXPECT_EQ(err_.str(), "");
  // The speed records counted are the ones the route holds.
  const std::string route = dir_.get("r.dat");
  std::size_t records = 0;
  for (std::size_t at = 0; (at = route.find("'z_p\t", at)) != std::string::npos; ++at) ++records;
  EXPECT_EQ(records, 11u) << route;
}

}  // namespace
}  // namespace trakmer

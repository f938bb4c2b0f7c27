// A dry run of the pack check against the real run that its reproducing
// command makes, through the command line as main runs it: the same modules,
// the same summary, the same stop or refusal.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/options.h"
#include "console/console.h"
#include "driver/dry_run.h"
#include "driver/route_summary.h"
#include "testing/run_program.h"
#include "testing/scratch_dir.h"

namespace trakmer {
namespace {

// A pack on which seeds end every way: family 1 has only a module of length
// 0 and no way out, so a route that starts or goes there is refused; family 0
// names a missing module now and then, and its ordinary module opens a zone
// of a speed too large in a chance block, which stops the run where it is kept.
void putPackOfOutcomes(const ScratchDir& dir) {
  dir.put(
      "moduly.dat",
      "// start 0\r\ns.dat\r\n\r\n// start 1\r\ns.dat\r\n\r\n"
      "// zwykle 0\r\nz.dat\r\nz.dat\r\nz.dat\r\nbrak.dat\r\n\r\n// zwykle 1\r\nzero.dat\r\n\r\n"
      "// przejsciowe 0\r\np01.dat\r\n\r\n// przejsciowe 1\r\n\r\n"
      "// koncowe 0\r\nk.dat\r\n\r\n// koncowe 1\r\nk.dat\r\n");
  dir.put("s.dat",
          "//*dlugosc\t1\r\n//*stac\t7\r\n'sem\t100\t1\t3\t0\t2\t2\t3\r\n'z_z\t150\t1\r\n"
          "//*sp\r\n'sp\t200\t1\t3\t0\t2\t2\t3\r\n");
  dir.put("z.dat",
          "//*dlugosc\t1\r\n//*stac\t2\r\n'sem\t100\t1\t3\t0\t2\t2\t3\r\n//%\t30\r\n"
          "'z_p\t120\t1\t0\t1e12\r\n//**\r\n//%\t50\r\n'z_p\t130\t1\t0\t60\r\n"
          "'z_p\t140\t1\t0\t60\r\n//**\r\n'z_z\t150\t1\r\n");
  dir.put("zero.dat", "//*dlugosc\t0\r\n//*stac\t0\r\n'sem\t10\t1\t3\t0\t2\t2\t3\r\n");
  dir.put("p01.dat", "//*dlugosc\t1\r\n//*stac\t0\r\n//*sbl\r\n'sbl\t50\t1\t3\t0\t2\t2\t3\r\n");
  dir.put("k.dat", "//*dlugosc\t1\r\n//*stac\t2\r\n//*spsem\t0\r\n'sem\t90\t1\t3\t0\t2\t2\t3\r\n");
  dir.put("dzwieki.dat", "0\ta.wav\r\n11\tb.wav\r\n");
  dir.put("dzw_osob.dat", "/ 1\r\nc.wav\r\n\r\n/ 2\r\nd.wav\r\n\r\n");
  dir.put("dzw_posp.dat", "/ 1\r\ne.wav\r\n\r\n");
}

// What a run printed and how it ended, as main would have shown it.
struct RealRun {
  int code = 0;
  std::string out;  // the summary, or the stop line and the reason
  std::string err;
};

// Runs `arguments` through the command line as main does, in-process.
RealRun runForReal(const std::vector<std::string>& arguments) {
  const CommandLine command = parseCommandLine(arguments, 0);
  XoshiroRandom source = randomSourceFor(command);
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  RealRun real;
  try {
    real.code = runCommand(command, in, out, err, source);
  } catch (const RunTimeStop& stop) {
    std::string line = stopMessage(stop);
    line.resize(line.size() - kConsoleLineEnd.size());
    out << line << " " << stop.what();
    real.code = stop.code;
  }
  real.out = out.str();
  real.err = err.str();
  return real;
}

// The modules that a route file holds: its lines "//NAME" for a name of `names`.
std::vector<std::string> modulesOf(const std::string& route, const std::set<std::string>& names) {
  std::vector<std::string> modules;
  std::istringstream lines(route);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with("//") && names.count(line.substr(2)) > 0)
      modules.push_back(line.substr(2));
  }
  return modules;
}

class DryRunOracle : public testing::Test {
 protected:
  void SetUp() override {
    putPackOfOutcomes(dir_);
    std::filesystem::current_path(dir_.path());
    TextReader file("moduly.dat", {});
    loadCatalogue(file, *catalogue_);
  }
  void TearDown() override { std::filesystem::current_path(before_); }

  std::filesystem::path before_ = std::filesystem::current_path();
  ScratchDir dir_;
  std::unique_ptr<ModuleCatalogue> catalogue_ = std::make_unique<ModuleCatalogue>();
};

TEST_F(DryRunOracle, ADryRunTakesWhatTheRealRunOfItsCommandTakes) {
  const std::set<std::string> names = {"s.dat",    "z.dat",   "brak.dat",
                                       "zero.dat", "p01.dat", "k.dat"};
  std::set<int> endings;  // the codes seen, so that every way of ending is covered
  // One store for every run, as the check keeps one: the later runs take their modules from it.
  ModuleStore modules;
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    for (const TrainKind train : {TrainKind::stopping, TrainKind::fast}) {
      for (const std::uint32_t kilometres : {1u, 2u}) {
        const DryRun run{seed, kilometres, train};
        std::vector<std::string> taken;
        const DryRunOutcome dry = dryRun(
            *catalogue_, run, [&](int, const ModuleName& name) { taken.push_back(name.str()); },
            {.modules = &modules});
        std::vector<std::string> arguments = argumentsOf(dryRunCommand(run));
        arguments.insert(arguments.end(), {"-q", "--summary", "-o", "r.dat"});
        std::filesystem::remove(dir_.file("r.dat"));
        const RealRun real = runForReal(arguments);
        const std::string context = dryRunCommand(run) + "\n" + real.out + real.err;
        endings.insert(dry.code);
        ASSERT_EQ(real.code, dry.code) << context;
        if (dry.code == 0) {
          EXPECT_EQ(real.out, summaryText(dry.summary, dry.modules, dry.distance)) << context;
          EXPECT_EQ(modulesOf(dir_.get("r.dat"), names), taken) << context;
        } else if (dry.code == kRefused) {
          std::ostringstream expected;
          writeDiagnostic(expected, dry.message);
          EXPECT_EQ(real.err, expected.str()) << context;
          EXPECT_FALSE(dir_.has("r.dat")) << context;
        } else {
          EXPECT_EQ(real.out, dry.message) << context;
          EXPECT_FALSE(dir_.has("r.dat")) << context;
        }
      }
    }
  }
  // Routes made, refused, stopped by a missing module and by a speed too large.
  EXPECT_EQ(endings, (std::set<int>{0, kRefused, kFileNotFound, kSpeedOverflow}));
}

}  // namespace
}  // namespace trakmer

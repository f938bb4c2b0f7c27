// The route picture of routes that the program made, as a module author meets
// it: the example pack with a repeater behind a main signal that announces a
// stop, which then shows a plain sign of its own code and gets a speed record.
// The picture's CSV must hold the records and zones that --summary counted.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testing/run_program.h"

namespace trakmer {
namespace {

// The value after `label` up to the next blank or line end.
int countAfter(const std::string& text, const std::string& label) {
  const std::size_t at = text.find(label);
  if (at == std::string::npos) return -1;
  return std::stoi(text.substr(at + label.size()));
}

// How many rows of the CSV have `kind` as their record kind.
int rowsOf(const std::string& csv, const std::string& kind) {
  int rows = 0;
  for (std::size_t at = 0; (at = csv.find("," + kind + ",", at)) != std::string::npos; ++at) ++rows;
  return rows;
}

TEST(PictureTruth, ZonesAndRecordsAreThoseTheGeneratorWrote) {
  ScratchDir dir;
  std::filesystem::copy(TRAKMER_EXAMPLES, dir.path(), std::filesystem::copy_options::recursive);
  std::string module = dir.get("stacja1a.dat");
  const std::string entry = "'sem\t120000\t1\t-3\t0\t2\t2\t3\r\n";
  ASSERT_NE(module.find(entry), std::string::npos);
  // Behind the entry signal, which announces a stop, a repeater of code 102:
  // it shows the stop as a sign that keeps its own code.
  module.insert(module.find(entry) + entry.size(), "'os\t122000\t1\t-3\t0\t1\t102\t3\r\n");
  dir.put("stacja1a.dat", module);
  int routesWithTheRepeater = 0;
  for (int seed = 1; seed <= 30; ++seed) {
    const ProgramRun made =
        runProgramWithoutInput(TRAKMER_BINARY, dir.path(),
                               {"-q", "--summary", "-s", std::to_string(seed), "-l", "30", "-t",
                                seed % 2 == 0 ? "o" : "p", "-o", "r.dat"});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const ProgramRun plot =
        runProgramWithoutInput(TRAKMER_BINARY, dir.path(), {"--plot", "r.dat", "--csv", "-o", "-"});
    ASSERT_EQ(plot.exitCode, 0) << plot.err;
    routesWithTheRepeater += dir.get("r.dat").find("\t102\t") != std::string::npos;
    EXPECT_EQ(rowsOf(plot.out, "zone_open"), countAfter(made.out, "limit zones: "))
        << "seed " << seed;
    const int records = rowsOf(plot.out, "start") + rowsOf(plot.out, "signal") +
                        rowsOf(plot.out, "zone_open") + rowsOf(plot.out, "zone_close");
    EXPECT_EQ(records, countAfter(made.out, "speed records: ")) << "seed " << seed;
  }
  EXPECT_GT(routesWithTheRepeater, 10);
}

}  // namespace
}  // namespace trakmer

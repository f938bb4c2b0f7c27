// The jobs of the command line besides a route, run as a user does: the pack
// check with its dry runs, the picture of a route file, and the picture of
// the route just made.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testing/run_program.h"
#include "testing/small_pack.h"
#include "testing/system_facts.h"

namespace trakmer {
namespace {

class CommandsRun : public testing::Test {
 protected:
  void SetUp() override { putSmallPack(dir_); }

  ProgramRun run(const std::vector<std::string>& arguments) {
    return runProgramWithoutInput(TRAKMER_BINARY, dir_.path(), arguments);
  }

  ScratchDir dir_;
};

// The last line of `text`, without its line end.
std::string lastLine(const std::string& text) {
  const std::size_t end = text.rfind("\r\n");
  const std::size_t start = text.rfind("\r\n", end - 1);
  return text.substr(start == std::string::npos ? 0 : start + 2,
                     end - (start == std::string::npos ? 0 : start + 2));
}

TEST_F(CommandsRun, ExamplePackChecksCleanAndWritesNothing) {
  ScratchDir example;
  for (const auto& file : std::filesystem::directory_iterator(TRAKMER_EXAMPLES))
    std::filesystem::copy_file(file.path(), example.file(file.path().filename().string()));
  const auto before = filesOf(example);
  const ProgramRun result =
      runProgramWithoutInput(TRAKMER_BINARY, dir_.path(), {"--check", "-C", example.path()});
  EXPECT_EQ(result.exitCode, 0) << result.out;
  EXPECT_EQ(result.out, "23 files read, 0 errors, 0 warnings\r\n");
  EXPECT_EQ(filesOf(example), before);
}

TEST_F(CommandsRun, CheckReportsFindingsAndExitsWith1OnErrors) {
  dir_.put("zwykly.dat", "//*dlugosc\t1\r\n//*stac\t0\r\n'x\t5\r\n//*sp\r\n");
  const ProgramRun warned = run({"--check"});
  EXPECT_EQ(warned.exitCode, 0);
  EXPECT_EQ(warned.out,
            "moduly.dat:13: note: list 5 (transition modules, family 0) is empty, so family 0 "
            "never switches to family 1\r\n"
            "moduly.dat:15: note: list 6 (transition modules, family 1) is empty, so family 1 "
            "never switches to family 0\r\n"
            "zwykly.dat:4: warning: //*sp on the last line of the module: it has no signal to "
            "steer and writes nothing\r\n"
            "7 files read, 0 errors, 1 warning\r\n");
  dir_.put("moduly.dat", smallCatalogue("brak.dat"));
  const ProgramRun failed = run({"--check"});
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_NE(failed.out.find("moduly.dat:2: error: module file \"brak.dat\" cannot be read: " +
                            platform::noSuchFileWords() + "\r\n"),
            std::string::npos)
      << failed.out;
}

TEST_F(CommandsRun, DryRunsNameTheCommandThatRepeatsAStop) {
  dir_.put("zwykly.dat", "//*dlugosc\t1\r\n//*stac\t0\r\n'z_p\t10\t0\t0\t1e12\r\n");
  const ProgramRun check = run({"--check", "--runs", "2", "--length", "3"});
  EXPECT_EQ(check.exitCode, 1);
  const std::string note = "note: repeat it with: ";
  const std::size_t at = check.out.find(note);
  ASSERT_NE(at, std::string::npos) << check.out;
  EXPECT_NE(check.out.find("moduly.dat:8: error: a dry run stops: Runtime error 207 at 0003:0301. "
                           "zwykly.dat: speed \"1e12\" is too large (4 of 4 runs)"),
            std::string::npos)
      << check.out;
  // The static check finds the speed too; the zone that the line would leave
  // open is not reported, since the run stops there.
  EXPECT_EQ(lastLine(check.out), "7 files read, 2 errors, 0 warnings, 4 dry runs");
  EXPECT_EQ(check.err, "");  // no progress where standard error is no terminal
  // The command repeats the stop for real.
  std::string command = check.out.substr(at + note.size());
  command = command.substr(0, command.find("\r\n"));
  ASSERT_EQ(command, "trakmer --seed 1 --length 3 --train o");
  const ProgramRun repeated = run({"--seed", "1", "--length", "3", "--train", "o", "-o", "r.dat"});
  EXPECT_EQ(repeated.exitCode, 207);
}

// --without leaves the modules out of the dry runs, and out of the entries
// that no run took; the command that repeats a stop leaves them out too.
TEST_F(CommandsRun, DryRunsLeaveOutTheModulesOfWithout) {
  // Both ordinary lists hold the broken module and a good one: lines 8 and 9, 12 and 13.
  std::string catalogue = smallCatalogue();
  const std::string entry = "zwykly.dat\r\n";
  for (std::size_t at = catalogue.find(entry); at != std::string::npos;
       at = catalogue.find(entry, at + entry.size()))
    catalogue.insert(at + entry.size(), "dobry.dat\r\n");
  dir_.put("moduly.dat", catalogue);
  dir_.put("zwykly.dat", "//*dlugosc\t1\r\n//*stac\t0\r\n'z_p\t10\t0\t0\t1e12\r\n");
  dir_.put("dobry.dat", kSmallModule);
  const std::vector<std::string> runs = {"--check", "--runs", "4", "--length", "3"};
  auto check = [&](std::vector<std::string> without) {
    without.insert(without.begin(), runs.begin(), runs.end());
    return run(without);
  };
  // Without the broken module no run stops, and its entry is no entry left untaken.
  const ProgramRun good = check({"--without", "zwykly.dat"});
  EXPECT_EQ(good.out.find("a dry run stops"), std::string::npos) << good.out;
  for (const char* line : {"moduly.dat:8: note: none of", "moduly.dat:12: note: none of"})
    EXPECT_EQ(good.out.find(line), std::string::npos) << good.out;
  EXPECT_NE(good.out.find("zwykly.dat:3: error: speed \"1e12\""), std::string::npos) << good.out;
  const ProgramRun bad = check({"--without", "dobry.dat"});
  EXPECT_NE(bad.out.find("error: a dry run stops: Runtime error 207 at 0003:0301. zwykly.dat: "
                         "speed \"1e12\" is too large (8 of 8 runs)"),
            std::string::npos)
      << bad.out;
  const std::string note = "note: repeat it with: ";
  const std::size_t at = bad.out.find(note);
  ASSERT_NE(at, std::string::npos) << bad.out;
  const std::string command =
      bad.out.substr(at + note.size(), bad.out.find("\r\n", at) - at - note.size());
  ASSERT_EQ(command, "trakmer --seed 1 --length 3 --train o --without dobry.dat");
  EXPECT_EQ(
      run({"--seed", "1", "--length", "3", "--train", "o", "--without", "dobry.dat", "-o", "r.dat"})
          .exitCode,
      207);
  // What cannot be left out gives an error and no dry run.
  const struct {
    std::vector<std::string> without;
    std::string finding;
  } cases[] = {
      {{"--without", "dobry.da"},
       "moduly.dat: error: --without \"dobry.da\": no entry of the catalogue is named so (did "
       "you mean: dobry.dat?); no dry run made\r\n"},
      {{"--without", "dobry.dat", "--without", "zwykly.dat"},
       "moduly.dat:7: error: --without leaves list 3 (ordinary modules, family 0) empty; no dry "
       "run made\r\n"},
  };
  for (const auto& c : cases) {
    const ProgramRun refused = check(c.without);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.out.find(c.finding), std::string::npos) << refused.out;
    EXPECT_EQ(refused.out.find("dry runs\r\n"), std::string::npos) << refused.out;
  }
}

// A dry run's end points at the catalogue's line that leads to it: the entry
// of the module it stopped in, the header of a list that gives no route.
TEST_F(CommandsRun, DryRunsThatEndPointAtTheCatalogueLineThatLeadsThere) {
  const struct {
    const char* name;
    const char* file;
    std::string bytes;
    std::string finding;  // at the start of a line of the output
  } cases[] = {
      {"a stop in a module: its entry", "zwykly.dat",
       "//*dlugosc\t1\r\n//*stac\t0\r\n'z_p\t10\t0\t0\t1e12\r\n",
       "moduly.dat:8: error: a dry run stops: Runtime error 207"},
      {"an empty list: its header", "moduly.dat",
       "// start 0\r\nstart.dat\r\n\r\n// start 1\r\nstart.dat\r\n\r\n"
       "// zwykle 0\r\nzwykly.dat\r\n\r\n// zwykle 1\r\nzwykly.dat\r\n\r\n"
       "// przejsciowe 0\r\n\r\n// przejsciowe 1\r\n\r\n// koncowe 0\r\n\r\n"
       "// koncowe 1\r\nkoniec.dat\r\n",
       "moduly.dat:17: error: a dry run stops: moduly.dat: list 7 (end modules, family 0) is "
       "empty; no route was made (2 of 2 runs)"},
      {"modules without length: the header of their list", "zwykly.dat",
       "//*dlugosc\t0\r\n//*stac\t0\r\n",
       // Seed 1 begins in family 0: list 3.
       "moduly.dat:7: error: a dry run stops: 1000 modules in a row did not make the route "
       "longer"},
  };
  for (const auto& c : cases) {
    putSmallPack(dir_);
    dir_.put(c.file, c.bytes);
    const ProgramRun check = run({"--check", "--runs", "1", "--length", "1"});
    EXPECT_NE(("\r\n" + check.out).find("\r\n" + c.finding), std::string::npos) << c.name << "\n"
                                                                                << check.out;
  }
}

// With -C, the findings name the files as they are reached from where the user
// stands, and the command that repeats a dry run enters the same folder.
TEST_F(CommandsRun, CheckInAnotherFolderNamesFilesFromHere) {
  std::filesystem::create_directory(dir_.file("pack"));
  for (const char* name : {"moduly.dat", "start.dat", "zwykly.dat", "koniec.dat", "dzwieki.dat",
                           "dzw_osob.dat", "dzw_posp.dat"})
    std::filesystem::rename(dir_.file(name), dir_.file("pack/" + std::string(name)));
  dir_.put("pack/zwykly.dat", "//*dlugosc\t1\r\n//*stac\t0\r\n'z_p\t10\t0\t0\t1e12\r\n");
  // A folder that ends in '/' is joined to the names as it is, on every system.
  const ProgramRun check = run({"--check", "-C", "pack/", "--runs", "1", "--length", "1"});
  EXPECT_EQ(check.exitCode, 1);
  EXPECT_EQ(check.out.rfind("pack/moduly.dat:13: note: list 5", 0), 0u) << check.out;
  EXPECT_NE(check.out.find("\r\npack/zwykly.dat:3: error: speed \"1e12\""), std::string::npos)
      << check.out;
  const std::string note = "pack/moduly.dat:8: note: repeat it with: ";
  const std::size_t at = check.out.find(note);
  ASSERT_NE(at, std::string::npos) << check.out;
  std::string command = check.out.substr(at + note.size());
  command = command.substr(0, command.find("\r\n"));
  EXPECT_EQ(command, "trakmer -C pack/ --seed 1 --length 1 --train o");
  EXPECT_EQ(
      run({"-C", "pack/", "--seed", "1", "--length", "1", "--train", "o", "-o", "r.dat"}).exitCode,
      207);
  // Several -C options lead from one to the next, and the names follow them.
  std::filesystem::rename(dir_.file("pack"), dir_.file("inner"));
  std::filesystem::create_directory(dir_.file("pack"));
  std::filesystem::rename(dir_.file("inner"), dir_.file("pack/inner"));
  const ProgramRun nested = run({"--check", "-C", "pack/", "-C", "inner/"});
  EXPECT_EQ(nested.out.rfind("pack/inner/moduly.dat:13: note: list 5", 0), 0u) << nested.out;
  // A folder without a pack: the finding names the folder searched.
  const ProgramRun none = run({"--check"});
  EXPECT_EQ(none.exitCode, 1);
  const std::string folder = std::filesystem::path(dir_.path()).filename().string();
  EXPECT_NE(none.out.find("moduly.dat: note: the pack is looked for in "), std::string::npos)
      << none.out;
  EXPECT_NE(none.out.find(folder + " (-C DIR names another folder)\r\n"), std::string::npos)
      << none.out;
}

TEST_F(CommandsRun, PlotDrawsARouteFileAndProfileTheRouteJustMade) {
  const ProgramRun made =
      run({"-q", "-s", "3", "-l", "0", "-t", "o", "-o", "trasa.dat", "--profile", "r.svg"});
  EXPECT_EQ(made.exitCode, 0) << made.err;
  EXPECT_NE(dir_.get("r.svg").find("<svg"), std::string::npos);
  const ProgramRun plotted = run({"--plot", "trasa.dat"});
  EXPECT_EQ(plotted.exitCode, 0) << plotted.err;
  EXPECT_EQ(plotted.out, "");
  EXPECT_NE(dir_.get("trasa.svg").find("<svg"), std::string::npos);
  const ProgramRun csv = run({"--plot", "trasa.dat", "--csv", "-o", "-"});
  EXPECT_EQ(csv.out.rfind("position_km,allowed_kmh,record_kind,module\r\n", 0), 0u) << csv.out;
}

// The bytes of the example pack's file `name`.
std::string readExample(const std::string& name) {
  ScratchDir example;
  std::filesystem::copy_file(std::filesystem::path(TRAKMER_EXAMPLES) / name, example.file(name));
  return example.get(name);
}

// --copy writes the copy that --plot draws of a module with the same seed and
// train: the picture of the copy is the picture of the module.
TEST_F(CommandsRun, CopyOfAModuleIsWhatItsPictureDraws) {
  for (const char* name : {"szlak0b.dat", "stacja0a.dat", "szlak1b.dat"}) {
    dir_.put(name, readExample(name));
    for (const char* train : {"o", "p"}) {
      const ProgramRun copied = run({"--copy", name, "-s", "5", "-t", train, "-o", "kopia.dat"});
      ASSERT_EQ(copied.exitCode, 0) << copied.err;
      EXPECT_EQ(copied.out + copied.err, "");
      const ProgramRun ofCopy = run({"--plot", "kopia.dat", "--csv", "-o", "-"});
      const ProgramRun ofModule = run({"--plot", name, "-s", "5", "-t", train, "--csv", "-o", "-"});
      EXPECT_EQ(ofCopy.out, ofModule.out) << name << " " << train;
      EXPECT_GT(ofCopy.out.size(), 60u);
      // To standard output by default, the same bytes.
      EXPECT_EQ(run({"--copy", name, "-s", "5", "-t", train}).out, dir_.get("kopia.dat"));
    }
  }
  // Without --seed, the seed of the clock, named so that it makes the copy again.
  const ProgramRun unseeded = run({"--copy", "szlak0b.dat"});
  EXPECT_EQ(unseeded.exitCode, 0);
  const std::string said = "trakmer: szlak0b.dat: the copy of seed ";
  ASSERT_EQ(unseeded.err.rfind(said, 0), 0u) << unseeded.err;
  const std::string seed =
      unseeded.err.substr(said.size(), unseeded.err.find(' ', said.size()) - said.size());
  EXPECT_EQ(run({"--copy", "szlak0b.dat", "-s", seed}).out, unseeded.out);
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } refused[] = {
      {{"--copy", "moduly.dat"},
       "trakmer: moduly.dat: no line //*dlugosc with a line //*stac after it, this is no module; "
       "no copy was made\r\n"},
      {{"--copy", "szlak0b.dat", "-o", "start.dat"},
       "trakmer: start.dat: it is the same file as start.dat of the pack; the copy does not "
       "replace it, give another name; no copy was made\r\n"},
  };
  for (const auto& c : refused) {
    const ProgramRun result = run(c.arguments);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, c.message);
    EXPECT_EQ(result.out, "");
  }
}

TEST_F(CommandsRun, OptionsOfAnotherJobAndArgumentsAfterTheOptionsAreUsageErrors) {
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"--csv"}, "trakmer: option --csv does not go with making a route\r\n"},
      {{"--runs", "3"}, "trakmer: option --runs does not go with making a route\r\n"},
      {{"--check", "-t", "o"}, "trakmer: option --train does not go with --check\r\n"},
      {{"--check", "--plot", "trasa.dat"}, "trakmer: option --plot does not go with --check\r\n"},
      {{"--plot", "trasa.dat", "--profile", "x.svg"},
       "trakmer: option --profile does not go with --plot\r\n"},
      {{"--copy", "start.dat", "--summary"},
       "trakmer: option --summary does not go with --copy\r\n"},
      {{"--check", "--runs", "0"},
       "trakmer: bad value of option --runs: \"0\" (give a number from 1 to 10000)\r\n"},
      {{"--check", "--length", "5"},
       "trakmer: option --length goes with --check only together with --runs\r\n"},
      // "--" ends the options: an option after it is an argument, which nothing takes.
      {{"-q", "-l", "0", "-t", "o", "-o", "a.dat", "--", "-o", "b.dat"},
       "trakmer: unexpected argument: -o\r\n"},
      {{"--", "--help"}, "trakmer: unexpected argument: --help\r\n"},
  };
  const auto before = filesOf(dir_);
  for (const auto& c : cases) {
    const ProgramRun result = run(c.arguments);
    EXPECT_EQ(result.exitCode, 64) << c.message;
    EXPECT_EQ(result.err, c.message + "Try: trakmer --help\r\n");
  }
  EXPECT_EQ(filesOf(dir_), before);
}

}  // namespace
}  // namespace trakmer

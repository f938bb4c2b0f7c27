// Routes made from a seed: the example pack with fixed seeds must give the
// committed route and sound list of app/golden/ byte for byte, on every
// system and in every language, and a seed must give one route however the
// answers come.
//
// Only the process runner and files are used here, so that the same test runs
// the Windows build too. With TRAKMER_UPDATE_GOLDEN=1 in the environment the
// test writes the golden files instead of comparing them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "testing/process.h"
#include "testing/run_program.h"

namespace trakmer {
namespace {

namespace fs = std::filesystem;

// One golden run: the seed and the answers given as options, and the modules
// of --with and --without when there are some.
struct GoldenCase {
  const char* seed;
  const char* kilometres;
  const char* train;
  const char* with = nullptr;
  const char* without = nullptr;
};

// The smallest and the largest seed, and one whose routes take transition
// modules both ways.
const GoldenCase kGoldenCases[] = {
    {"0", "8", "o"},
    {"0", "8", "p"},
    {"1", "30", "o"},
    {"1", "30", "p"},
    {"18446744073709551615", "60", "o"},
    {"18446744073709551615", "60", "p"},
    // An ordinary module of family 1, a transition from family 0, an end module.
    {"7", "20", "o", "stacja1a.dat"},
    {"7", "20", "p", "przej01a.dat"},
    {"7", "5", "o", "konc0b.dat"},
    // Ordinary modules that the routes of seed 7 take, left out; one with a module of --with.
    {"7", "20", "o", nullptr, "szlak0a.dat"},
    {"7", "20", "p", "przej01a.dat", "szlak0b.dat"},
};

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> linesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string::size_type begin = 0;
  for (std::string::size_type end; (end = bytes.find('\n', begin)) != std::string::npos;
       begin = end + 1) {
    lines.push_back(bytes.substr(begin, end + 1 - begin));
  }
  if (begin < bytes.size()) lines.push_back(bytes.substr(begin));
  return lines;
}

// "" when the two files are the same bytes, else their first line that differs.
std::string firstDifference(const std::string& expected, const std::string& actual) {
  if (expected == actual) return "";
  const std::vector<std::string> want = linesOf(expected);
  const std::vector<std::string> got = linesOf(actual);
  std::size_t i = 0;
  while (i < want.size() && i < got.size() && want[i] == got[i]) ++i;
  auto shown = [i](const std::vector<std::string>& lines) {
    return i < lines.size() ? testing::PrintToString(lines[i]) : std::string("the end");
  };
  return "line " + std::to_string(i + 1) + ": expected " + shown(want) + ", got " + shown(got);
}

// What one run left in its copy of the example pack.
struct PackRun {
  ProgramRun result;
  std::string route;
  std::string sounds;
};

PackRun runOnPack(const std::vector<std::string>& arguments, const std::string& input = "") {
  ScratchDir dir;
  fs::copy(TRAKMER_EXAMPLES, dir.path(), fs::copy_options::recursive);
  PackRun run;
  run.result = runProgram(TRAKMER_BINARY, dir.path(), input, arguments);
  run.route = dir.get("trasa.dat");
  run.sounds = dir.get("dzwieki.dat");
  return run;
}

PackRun runGolden(const GoldenCase& c) {
  std::vector<std::string> arguments = {"--quiet", "--seed", c.seed,     "--length", c.kilometres,
                                        "--train", c.train,  "--output", "trasa.dat"};
  if (c.with != nullptr) arguments.insert(arguments.end(), {"--with", c.with});
  if (c.without != nullptr) arguments.insert(arguments.end(), {"--without", c.without});
  return runOnPack(arguments);
}

std::string goldenName(const GoldenCase& c, const char* file) {
  return std::string("seed-") + c.seed + "-" + c.kilometres + "km-" + c.train + "-" +
         (c.with != nullptr ? "with-" + std::string(c.with) + "-" : "") +
         (c.without != nullptr ? "without-" + std::string(c.without) + "-" : "") + file;
}

// Holds the route and sound list of `run` to the golden files of `c`; with
// `update`, writes them instead.
void checkGolden(const fs::path& golden, const GoldenCase& c, const PackRun& run, bool update) {
  if (update) {
    writeFile(golden / goldenName(c, "trasa.dat"), run.route);
    writeFile(golden / goldenName(c, "dzwieki.dat"), run.sounds);
    return;
  }
  const std::string route = readFile(golden / goldenName(c, "trasa.dat"));
  ASSERT_FALSE(route.empty()) << "no golden route; see app/golden/README.md";
  EXPECT_EQ(firstDifference(route, run.route), "");
  EXPECT_EQ(firstDifference(readFile(golden / goldenName(c, "dzwieki.dat")), run.sounds), "");
}

TEST(GoldenRoutes, FixedSeedsGiveTheCommittedRouteAndSoundListInEveryLanguage) {
  const fs::path golden = TRAKMER_GOLDEN;
  const char* update = std::getenv("TRAKMER_UPDATE_GOLDEN");
  // English, then Polish: the line of --with is the only one that changes.
  const struct {
    const platform::Locale& locale;
    std::string withLine;
  } languages[] = {{platform::kEnglishLocale, "module %s on the route from "},
                   {platform::kPolishLocale, platform::textFromUtf8("moduł %s na trasie od ")}};
  for (const auto& language : languages) {
    const platform::ProgramLocale locale(language.locale);
    for (const GoldenCase& c : kGoldenCases) {
      SCOPED_TRACE(goldenName(c, "") + " " + language.locale.front());
      const PackRun run = runGolden(c);
      ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
      const std::string seedLine =
          std::string("seed: ") + c.seed +
          (c.without != nullptr ? " --without " + std::string(c.without) : "") + "\r\n";
      if (c.with == nullptr) {
        EXPECT_EQ(run.result.out, seedLine);
      } else {
        std::string withLine = language.withLine;
        withLine.replace(withLine.find("%s"), 2, c.with);
        EXPECT_EQ(run.result.out.rfind(withLine, 0), 0u) << run.result.out;
        EXPECT_TRUE(run.result.out.ends_with("\r\n" + seedLine)) << run.result.out;
      }
      checkGolden(golden, c, run, update != nullptr && std::string(update) == "1");
    }
  }
}

TEST(GoldenRoutes, ASeedGivesTheSameRouteFromTheDialog) {
  // A plain run, and one that leaves a module out.
  for (const GoldenCase& c : {kGoldenCases[3], kGoldenCases[9]}) {
    const PackRun fromOptions = runGolden(c);
    std::vector<std::string> arguments = {"--seed", c.seed};
    if (c.without != nullptr) arguments.insert(arguments.end(), {"--without", c.without});
    const PackRun fromDialog =
        runOnPack(arguments, std::string(c.kilometres) + "\n" + c.train + "\n\n");
    ASSERT_EQ(fromDialog.result.exitCode, 0) << fromDialog.result.err;
    EXPECT_EQ(firstDifference(fromOptions.route, fromDialog.route), "");
    EXPECT_EQ(fromOptions.sounds, fromDialog.sounds);
    EXPECT_EQ(fromDialog.result.out.substr(fromDialog.result.out.rfind("\r\nseed: ")),
              "\r\n" + fromOptions.result.out);
  }
}

TEST(GoldenRoutes, SameSeedSameFilesAndOtherSeedsOtherRoutes) {
  const std::vector<std::string> answers = {"-q", "-l", "40", "-t", "o"};
  auto withSeed = [&](const std::string& seed) {
    std::vector<std::string> arguments = answers;
    arguments.insert(arguments.end(), {"-s", seed});
    return runOnPack(arguments);
  };
  const PackRun first = withSeed("31");
  const PackRun again = withSeed("31");
  EXPECT_EQ(first.route, again.route);
  EXPECT_EQ(first.sounds, again.sounds);
  for (const char* other : {"32", "0", "3100"}) {
    EXPECT_NE(withSeed(other).route, first.route) << other;
  }
}

TEST(GoldenRoutes, ARunWithoutSeedCanBeRepeatedFromTheSeedItPrints) {
  const std::vector<std::string> answers = {"-q", "-l", "40", "-t", "p"};
  const PackRun first = runOnPack(answers);
  ASSERT_EQ(first.result.out.rfind("seed: ", 0), 0u) << first.result.out;
  const std::string seed = first.result.out.substr(6, first.result.out.size() - 8);
  std::vector<std::string> repeat = answers;
  repeat.insert(repeat.end(), {"--seed", seed});
  const PackRun again = runOnPack(repeat);
  EXPECT_EQ(again.result.out, first.result.out);
  EXPECT_EQ(firstDifference(first.route, again.route), "");
  EXPECT_EQ(first.sounds, again.sounds);
}

}  // namespace
}  // namespace trakmer

// The gallery run as a user runs it: each picture of the page held to what
// the command shown beside it makes for real (its route drawn by --plot, its
// --summary, its modules), nothing written but the page, and the refusals
// before the first question.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "testing/run_program.h"
#include "testing/small_pack.h"
#include "testing/xml_document.h"

namespace trakmer {
namespace {

namespace fs = std::filesystem;

// What the page shows of one route, read from its text.
struct ShownRoute {
  std::string command;
  std::string picture;  // the <svg> element
  std::string facts;    // its table as "what: value" lines, as --summary prints them
  std::string modules;
  std::string failure;
};

// The text between `begin` and `end` in `text` from `at` on, or "".
std::string between(const std::string& text, const std::string& begin, const std::string& end,
                    std::size_t at = 0) {
  const std::size_t from = text.find(begin, at);
  if (from == std::string::npos) return "";
  const std::size_t to = text.find(end, from + begin.size());
  return to == std::string::npos ? "" : text.substr(from + begin.size(), to - from - begin.size());
}

std::vector<ShownRoute> routesOf(const std::string& page) {
  std::vector<ShownRoute> routes;
  const std::string mark = "<section class=\"route\"";
  for (std::size_t at = page.find(mark); at != std::string::npos; at = page.find(mark, at + 1)) {
    const std::string section = between(page, mark, "</section>", at);
    ShownRoute route;
    route.command = between(section, "<code class=\"command\">", "</code>");
    const std::string svg = between(section, "<svg ", "</svg>\n");
    route.picture = svg.empty() ? "" : "<svg " + svg + "</svg>\n";
    for (std::size_t row = section.find("<tr><th>"); row != std::string::npos;
         row = section.find("<tr><th>", row + 1)) {
      route.facts += between(section, "<tr><th>", "</th>", row) + ": " +
                     between(section, "<td>", "</td>", row) + "\r\n";
    }
    route.modules = between(section, "<p class=\"modules\">", "</p>");
    route.failure = between(section, "<p class=\"failed\">This route cannot be made: ", "</p>");
    routes.push_back(route);
  }
  return routes;
}

// The modules of a route file, in their order, as the page lists them.
std::string modulesOf(const std::string& route) {
  std::string modules;
  std::istringstream lines(route);
  for (std::string line; std::getline(lines, line);) {
    if (line.size() > 3 && line.starts_with("//") && line.ends_with(".dat\r"))
      modules += (modules.empty() ? "" : ", ") + line.substr(2, line.size() - 3);
  }
  return modules;
}

// The lines of `text` but those that begin with one of `left`.
std::string withoutLines(const std::string& text, const std::vector<std::string>& left) {
  std::string kept;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    bool leave = false;
    for (const std::string& begin : left) leave = leave || line.starts_with(begin);
    if (!leave) kept += line + "\n";
  }
  return kept;
}

class GalleryRun : public testing::Test {
 protected:
  void SetUp() override { copyExamples(dir_); }

  static void copyExamples(const ScratchDir& dir) {
    fs::copy(TRAKMER_EXAMPLES, dir.path(), fs::copy_options::recursive);
  }

  ProgramRun run(const std::vector<std::string>& arguments, const std::string* input = nullptr) {
    return input != nullptr ? runProgram(TRAKMER_BINARY, dir_.path(), *input, arguments)
                            : runProgramWithoutInput(TRAKMER_BINARY, dir_.path(), arguments);
  }

  ScratchDir dir_;
};

TEST_F(GalleryRun, EachPictureIsThePlotOfTheRouteItsCommandMakes) {
  const struct {
    std::vector<std::string> arguments;
    std::vector<std::string> seeds;
  } cases[] = {
      {{"--gallery", "3", "-s", "5", "-l", "20", "-t", "o"}, {"5", "6", "7"}},
      // The seeds go on from the largest to 0; the modules of --with and --without.
      {{"--gallery", "2", "--seed", "18446744073709551615", "-l", "8", "-t", "p", "--with",
        "stacja1a.dat", "--without", "szlak1b.dat", "--without", "konc0a.dat"},
       {"18446744073709551615", "0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    ScratchDir gallery;
    copyExamples(gallery);
    const auto before = filesOf(gallery);
    const ProgramRun made = runProgramWithoutInput(TRAKMER_BINARY, gallery.path(), c.arguments);
    ASSERT_EQ(made.exitCode, 0) << made.err;
    EXPECT_EQ(made.out, "");
    // Nothing is written beside the page: no route, dzwieki.dat as it was.
    auto after = filesOf(gallery);
    const std::string page = after["galeria.html"];
    after.erase("galeria.html");
    EXPECT_EQ(after, before);
    if (XmlDocument::kAvailable) {
      const XmlDocument parsed(page);
      ASSERT_TRUE(parsed.parsed());
      EXPECT_EQ(parsed.values("//h:section/s:svg").size(), c.seeds.size());
    }
    const std::vector<ShownRoute> routes = routesOf(page);
    ASSERT_EQ(routes.size(), c.seeds.size());
    for (std::size_t i = 0; i < routes.size(); ++i) {
      const ShownRoute& shown = routes[i];
      SCOPED_TRACE(shown.command);
      ASSERT_EQ(shown.command.rfind("trakmer -s " + c.seeds[i] + " -l ", 0), 0u);
      ASSERT_FALSE(shown.picture.empty() || shown.facts.empty() || shown.modules.empty());
      // The command, run for real in a pack of its own, and its route drawn.
      ScratchDir real;
      copyExamples(real);
      std::vector<std::string> arguments = argumentsOf(shown.command);
      arguments.insert(arguments.end(), {"-q", "--summary", "-o", "trasa.dat"});
      const ProgramRun route = runProgramWithoutInput(TRAKMER_BINARY, real.path(), arguments);
      ASSERT_EQ(route.exitCode, 0) << route.err;
      const ProgramRun plot = runProgramWithoutInput(
          TRAKMER_BINARY, real.path(),
          {"--plot", "trasa.dat", "-s", c.seeds[i], "-t", arguments[5], "-o", "-"});
      ASSERT_EQ(plot.exitCode, 0) << plot.err;
      EXPECT_EQ(plot.out, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + shown.picture);
      EXPECT_EQ(shown.modules, modulesOf(real.get("trasa.dat")));
      // Its summary but for the modules left out, which the page says once for all.
      EXPECT_EQ(withoutLines(shown.facts, {"--with: "}),
                withoutLines(route.out, {"module ", "modules left out: ", "seed: "}));
    }
  }
}

TEST_F(GalleryRun, AsksTheAnswersNotGivenAndWritesThePageWhereAsked) {
  const std::string answers = "12\np\n";
  const ProgramRun asked = run({"--gallery", "2", "-o", "Wybor.HTM"}, &answers);
  ASSERT_EQ(asked.exitCode, 0) << asked.err;
  EXPECT_EQ(asked.out,
            "Jak dluga trase mam wygenerowac? (podaj ilosc kilometrow)  "
            "Czy chcesz prowadzic pociag osobowy czy pospieszny? (o/p)  ");
  const std::vector<ShownRoute> routes = routesOf(dir_.get("Wybor.HTM"));
  ASSERT_EQ(routes.size(), 2u);
  EXPECT_NE(routes[0].command.find(" -l 12 -t p"), std::string::npos) << routes[0].command;
  EXPECT_FALSE(dir_.has("galeria.html"));
  // "-": the page on standard output, and nothing else there.
  const ProgramRun piped = run({"--gallery", "1", "-s", "3", "-l", "4", "-t", "o", "-o", "-"});
  ASSERT_EQ(piped.exitCode, 0) << piped.err;
  EXPECT_EQ(piped.out.rfind("<!DOCTYPE html>\n", 0), 0u);
  EXPECT_TRUE(piped.out.ends_with("</html>\n"));
  EXPECT_EQ(routesOf(piped.out).size(), 1u);
}

TEST_F(GalleryRun, WhatGivesNoRouteIsRefusedBeforeTheFirstQuestionAndNothingIsWritten) {
  const struct {
    std::vector<std::string> arguments;
    std::string message;
    std::string asked = "";  // the questions written before the refusal
  } cases[] = {
      {{"--gallery", "2", "--without", "szlak0.dat"},
       "trakmer: --without: there is no module szlak0.dat in moduly.dat (did you mean: "
       "szlak0a.dat, "
       "szlak0b.dat?); no gallery was made\r\n"},
      {{"--gallery", "2", "--without", "szlak0a.dat", "--without", "szlak0b.dat", "--without",
        "stacja0a.dat"},
       "trakmer: --without: list 3 (ordinary modules, family 0) of moduly.dat is left empty; "
       "no gallery was made\r\n"},
      {{"--gallery", "2", "--with", "Stacja1a.dat"},
       "trakmer: there is no module Stacja1a.dat in moduly.dat (did you mean: stacja1a.dat?); no "
       "route was made\r\n"},
      {{"--gallery", "2", "-l", "5"},
       "trakmer: no o/p answer: the train to drive is not known; no gallery was made\r\n",
       "Czy chcesz prowadzic pociag osobowy czy pospieszny? (o/p)  "},
  };
  const auto before = filesOf(dir_);
  const std::string noAnswers;
  for (const auto& c : cases) {
    const ProgramRun refused = run(c.arguments, &noAnswers);
    EXPECT_EQ(refused.exitCode, 1) << c.message;
    EXPECT_EQ(refused.err, c.message);
    EXPECT_EQ(refused.out, c.asked) << c.message;
  }
  EXPECT_EQ(filesOf(dir_), before);
}

// A route that stops is shown with why, the others as ever; the run ends with
// 1 and says which seeds gave no route, and each such command stops as well.
TEST_F(GalleryRun, ARouteThatCannotBeMadeIsShownWithItsReason) {
  ScratchDir pack;
  putSmallPack(pack);
  pack.put("moduly.dat", smallCatalogue().replace(smallCatalogue().find("zwykly.dat"), 10,
                                                  "zwykly.dat\r\nbrak.dat"));
  const ProgramRun made = runProgramWithoutInput(
      TRAKMER_BINARY, pack.path(), {"--gallery", "6", "-s", "1", "-l", "3", "-t", "o"});
  EXPECT_EQ(made.exitCode, 1);
  const std::vector<ShownRoute> routes = routesOf(pack.get("galeria.html"));
  ASSERT_EQ(routes.size(), 6u);
  std::vector<std::string> failed;
  for (const ShownRoute& route : routes) {
    if (route.failure.empty()) {
      EXPECT_FALSE(route.picture.empty()) << route.command;
      continue;
    }
    EXPECT_TRUE(route.picture.empty());
    EXPECT_EQ(route.failure.rfind("Runtime error 002 at 0003:0101. brak.dat: ", 0), 0u)
        << route.failure;
    failed.push_back(argumentsOf(route.command)[1]);
    std::vector<std::string> arguments = argumentsOf(route.command);
    arguments.insert(arguments.end(), {"-q", "-o", "r.dat"});
    EXPECT_EQ(runProgramWithoutInput(TRAKMER_BINARY, pack.path(), arguments).exitCode, 2);
  }
  ASSERT_FALSE(failed.empty());
  ASSERT_LT(failed.size(), routes.size());
  std::string seeds;
  for (const std::string& seed : failed) seeds += (seeds.empty() ? "" : ", ") + seed;
  EXPECT_EQ(made.err.rfind("trakmer: gallery: no route for the seeds " + seeds +
                               ": Runtime error 002 at 0003:0101. brak.dat: ",
                           0),
            0u)
      << made.err;
}

}  // namespace
}  // namespace trakmer

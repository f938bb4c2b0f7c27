#include "driver/left_out_modules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "files/text_file.h"

namespace trakmer {
namespace {

// A catalogue with a module in two lists, one twice in a list, one whose
// name is longer than 12 characters, and an empty transition list.
const std::vector<std::string> kCatalogueLines = {
    "// start 0",
    "pocz.dat",
    "wspolny.dat",
    "",
    "// start 1",
    "pocz.dat",
    "",
    "// zwykle 0",
    "a.dat",
    "wspolny.dat",
    "b.dat",
    "a.dat",
    "",
    "// zwykle 1",
    "c.dat",
    "dlugi_modul_x.dat",
    "",
    "// przejsciowe 0",
    "p.dat",
    "",
    "// przejsciowe 1",
    "",
    "// koncowe 0",
    "k.dat",
    "",
    "// koncowe 1",
    "k.dat",
};

// The catalogue of `lines`, read as the generator reads moduly.dat.
std::unique_ptr<ModuleCatalogue> catalogueOf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  TextReader file = TextReader::fromString(text, "moduly.dat");
  auto catalogue = std::make_unique<ModuleCatalogue>();
  loadCatalogue(file, *catalogue);
  return catalogue;
}

// Every slot of every list, the empty ones after the entries included.
std::vector<std::string> slotsOf(const ModuleCatalogue& catalogue) {
  std::vector<std::string> slots;
  auto add = [&](const auto& lists) {
    for (const auto& list : lists) {
      slots.push_back("count " + std::to_string(list.count));
      for (const ModuleName& slot : list.slots) slots.push_back(slot.str());
    }
  };
  add(catalogue.startList);
  add(catalogue.ordinaryList);
  add(catalogue.transitionList);
  add(catalogue.endList);
  return slots;
}

TEST(LeaveOutModules, GivesTheCatalogueThatTheFileWouldBeWithoutTheirLines) {
  const std::vector<std::vector<std::string>> cases = {
      {"wspolny.dat"},
      {"a.dat", "b.dat"},
      // Taken as the generator stores an entry: by its first 12 characters.
      {"dlugi_modul_y.dat"},
      // A transition list may be empty.
      {"p.dat", "c.dat"},
  };
  for (const auto& names : cases) {
    SCOPED_TRACE(testing::PrintToString(names));
    const auto catalogue = catalogueOf(kCatalogueLines);
    ASSERT_EQ(leaveOutModules(*catalogue, names), std::nullopt);
    std::vector<std::string> lines = kCatalogueLines;
    const std::vector<std::string> entries = leftOutEntries(names);
    std::erase_if(lines, [&](const std::string& line) {
      return std::find(entries.begin(), entries.end(), ModuleName(line).str()) != entries.end();
    });
    EXPECT_EQ(slotsOf(*catalogue), slotsOf(*catalogueOf(lines)));
  }
}

TEST(LeaveOutModules, RefusesANameNoListHoldsAndAListLeftEmpty) {
  const struct {
    std::vector<std::string> names;
    std::string message;
  } cases[] = {
      {{"a.dat", "Wspolny.dat"},
       "--without: there is no module Wspolny.dat in moduly.dat (did you mean: wspolny.dat?)"},
      {{"zwykly.dat"}, "--without: there is no module zwykly.dat in moduly.dat"},
      {{"a.dat", "b.dat", "wspolny.dat"},
       "--without: list 3 (ordinary modules, family 0) of moduly.dat is left empty"},
      // List 1 keeps wspolny.dat; list 2 had only this one.
      {{"pocz.dat"}, "--without: list 2 (start modules, family 1) of moduly.dat is left empty"},
      {{"k.dat"}, "--without: list 7 (end modules, family 0) of moduly.dat is left empty"},
  };
  for (const auto& c : cases) {
    const auto catalogue = catalogueOf(kCatalogueLines);
    const std::optional<LeaveOutProblem> problem = leaveOutModules(*catalogue, c.names);
    ASSERT_TRUE(problem) << c.message;
    EXPECT_EQ(leaveOutMessage(*problem), c.message);
  }
}

TEST(LeftOutEntries, NamesEachEntryOnceAsTheCatalogueHoldsIt) {
  EXPECT_EQ(leftOutEntries({"b.dat", "dlugi_modul_x.dat", "b.dat", "dlugi_modul_y"}),
            (std::vector<std::string>{"b.dat", "dlugi_modul_"}));
}

}  // namespace
}  // namespace trakmer

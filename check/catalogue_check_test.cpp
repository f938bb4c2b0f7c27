/*
 * Runs small catalogues, built in memory, through loadCatalogue and checkCatalogue and compares
 * the findings as compiler-style lines, so that wording, severity, line number and order all
 * count. The catalogues come from a sound one with a fixed line layout, in which a test changes
 * one list; the expected line numbers follow from that layout. Some tests also look at the modules
 * returned.
 */
#include "check/catalogue_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/compiler_style.h"

namespace trakmer {
namespace {

// The findings on the catalogue `bytes`, one "line: severity: text" each.
std::vector<std::string> findings(const std::string& bytes,
                                  std::vector<NamedModule>* modules = nullptr) {
  ModuleCatalogue catalogue;
  CatalogueLayout layout;
  TextReader file = TextReader::fromString(bytes, "moduly.dat");
  loadCatalogue(file, catalogue, &layout);
  CollectedDiagnostics diagnostics;
  std::vector<NamedModule> named = checkCatalogue("moduly.dat", catalogue, layout, diagnostics);
  if (modules != nullptr) *modules = named;
  return compilerStyle(diagnostics.all);
}

// A catalogue of eight lists of one entry each, list k named "mK.dat", with
// `list3` in place of list 3's entries (and its empty line).
std::string catalogueWith(const std::string& list3 = "m3.dat\r\n\r\n") {
  std::string bytes;
  for (int k = 1; k <= 8; ++k) {
    bytes += "// lista " + std::to_string(k) + "\r\n";
    bytes += k == 3 ? list3 : "m" + std::to_string(k) + ".dat\r\n\r\n";
  }
  return bytes;
}

TEST(CheckCatalogue, GoodCatalogueHasNoFindingsAndNamesEachModuleOnce) {
  std::vector<NamedModule> modules;
  EXPECT_EQ(findings(catalogueWith("m3.dat\r\nm1.dat\r\n\r\n"), &modules),
            std::vector<std::string>{});
  ASSERT_EQ(modules.size(), 8u);
  EXPECT_EQ(modules[0].name, "m1.dat");
  EXPECT_EQ(modules[0].lines, (std::vector<LineNumber>{2, 9}));
}

TEST(CheckCatalogue, ReportsWhatTheGeneratorWouldDoInstead) {
  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::string> findings;
  } cases[] = {
      {"missing empty line before a header",
       catalogueWith("m3.dat\r\n"),
       {"moduly.dat:9: error: header line \"// lista 4\" read as the last entry of list 3: an "
        "empty line is missing before it",
        "moduly.dat:10: note: 1 line before the header of list 4 (ordinary modules, family 1) "
        "belongs to no list and is passed over",
        "moduly.dat:12: error: list 4 (ordinary modules, family 1) is read from header "
        "\"// lista 5\", the 5th header of the file",
        "moduly.dat:15: error: list 5 (transition modules, family 0) is read from header "
        "\"// lista 6\", the 6th header of the file",
        "moduly.dat:18: error: list 6 (transition modules, family 1) is read from header "
        "\"// lista 7\", the 7th header of the file",
        "moduly.dat:21: error: list 7 (end modules, family 0) is read from header \"// lista 8\", "
        "the 8th header of the file",
        "moduly.dat:23: error: list 8 (end modules, family 1) is missing: the file ends before its "
        "header, so the generator refuses to run without it"}},
      {"an empty ordinary list",
       catalogueWith("\r\n"),
       {"moduly.dat:7: error: list 3 (ordinary modules, family 0) is empty, so the generator "
        "refuses to run without it"}},
      {"an entry that begins with a slash",
       catalogueWith("m3.dat\r\n/m9.dat\r\nm8.dat\r\n\r\n"),
       {"moduly.dat:9: warning: entry \"/m9.dat\" begins with \"/\": it ends list 3 and is still "
        "picked as a module name",
        "moduly.dat:9: note: an empty line before it ends the list, and the line is then passed "
        "over",
        "moduly.dat:10: note: 1 line before the header of list 4 (ordinary modules, family 1) "
        "belongs to no list and is passed over"}},
      {"a long name and a name twice",
       catalogueWith("stacja_dluga.dat\r\nm3.dat\r\nm3.dat\r\n\r\n"),
       {"moduly.dat:8: warning: module name \"stacja_dluga.dat\" is longer than 12 characters: it "
        "is read as \"stacja_dluga\"",
        "moduly.dat:10: note: \"m3.dat\" is listed twice in list 3 (ordinary modules, family 0) "
        "(also line 9): it is picked twice as often"}},
  };
  for (const auto& c : cases) EXPECT_EQ(findings(c.bytes), c.findings) << c.name;
}

// The generator picks an entry that begins with "/" and opens it as a file
// like any other: it is among the modules to check.
TEST(CheckCatalogue, AnEntryThatBeginsWithASlashIsAModuleToCheck) {
  std::vector<NamedModule> modules;
  findings(catalogueWith("m3.dat\r\n/etc/m9.dat\r\n\r\n"), &modules);
  ASSERT_EQ(modules.size(), 9u);
  // Modules come in file order: after m1, m2 and m3, index 3 is the second entry of list 3. Its 11
  // characters are within the 12 kept, so the name stays whole.
  EXPECT_EQ(modules[3].name, "/etc/m9.dat");
  EXPECT_EQ(modules[3].lines, std::vector<LineNumber>{9});
  EXPECT_EQ(modules[3].listNumbers, std::vector<int>{3});
}

TEST(CheckCatalogue, EmptyTransitionListIsANote) {
  std::string bytes = catalogueWith();
  bytes.replace(bytes.find("m5.dat\r\n"), 8, "");
  EXPECT_EQ(findings(bytes),
            std::vector<std::string>{"moduly.dat:13: note: list 5 (transition modules, family 0) "
                                     "is empty, so family 0 never switches to family 1"});
}

TEST(CheckCatalogue, EntriesBeyondAFullListAreCounted) {
  std::string start;
  for (int i = 1; i <= 52; ++i) start += "s" + std::to_string(i) + ".dat\r\n";
  std::string bytes = "// lista 1\r\n" + start + "\r\n" + catalogueWith().substr(22);
  EXPECT_EQ(findings(bytes)[0],
            "moduly.dat:51: warning: list 1 (start modules, family 0) takes at most 49 entries: "
            "this line and the 2 after it (to line 53) are passed over");
}

}  // namespace
}  // namespace trakmer

/*
 * Checks the catalogue reader on texts built in memory, from well-formed files to ones whose
 * headers are out of step. The `lists` helper loads a text and flattens the result to one string
 * per list, which suits tests of the contents alone. Tests of line numbers load with a layout and
 * turn its parts into short strings through `describe`. The last tests tie list numbers to kinds
 * and families and check which empty lists are reported.
 */
#include "pack/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace trakmer {
namespace {

// The entries of every list, each list as "a,b,c".
std::vector<std::string> lists(const std::string& bytes) {
  ModuleCatalogue catalogue;
  TextReader file = TextReader::fromString(bytes);
  loadCatalogue(file, catalogue);
  std::vector<std::string> result;
  // The lambda is generic because lists with different slot counts are different types.
  auto add = [&](const auto& list) {
    std::string text;
    for (const ModuleName& name : list.entries()) {
      if (!text.empty()) text += ',';
      text += name.view();
    }
    result.push_back(text);
  };
  // Kind by kind, with family 0 first, is the order of the file, so result[i] is the list numbered
  // i + 1.
  for (int v = 0; v < 2; ++v) add(catalogue.startList[v]);
  for (int v = 0; v < 2; ++v) add(catalogue.ordinaryList[v]);
  for (int v = 0; v < 2; ++v) add(catalogue.transitionList[v]);
  for (int v = 0; v < 2; ++v) add(catalogue.endList[v]);
  return result;
}

std::string listOf(int n, const std::string& prefix) {
  std::string text;
  for (int i = 1; i <= n; ++i) text += prefix + std::to_string(i) + "\r\n";
  return text;
}

// Text before the first header and after the last list is ignored, and an empty line straight
// after a header gives an empty list. "e0 with blanks" is cut to its first 12 characters, "e0 with
// blan".
TEST(LoadCatalogue, ReadsTheEightListsInFileOrder) {
  const std::string bytes =
      "notes before the first header\r\n"
      "// start 0\r\ns0a\r\ns0b\r\n\r\n// start 1\r\ns1\r\n\r\n"
      "// ordinary 0\r\no0\r\n\r\n// ordinary 1\r\no1\r\n\r\n"
      "// transition 0\r\n\r\n// transition 1\r\nt1\r\n\r\n"
      "// end 0\r\ne0 with blanks  \r\n\r\n// end 1\r\ne1\r\n\r\nafter\r\n";
  EXPECT_EQ(lists(bytes), (std::vector<std::string>{"s0a,s0b", "s1", "o0", "o1", "", "t1",
                                                    "e0 with blan", "e1"}));
}

// In the first case "//2" is stored as the last entry of list 1 and so no longer serves as a
// header. The search for list 2 passes over "b" and takes "//3", which puts "c" in list 2 and "d"
// in list 3. In the second case "/" ends the list, and "lost" is skipped on the way to the next
// header.
TEST(LoadCatalogue, KeepsItsQuirks) {
  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::string> lists;
  } cases[] = {
      {"header taken as an entry without an empty line before it",
       "//1\r\na\r\n//2\r\nb\r\n\r\n//3\r\nc\r\n\r\n//4\r\nd\r\n",
       {"a,//2", "c", "d", "", "", "", "", ""}},
      {"an entry beginning with / ends the list and is kept",
       "//1\r\na\r\n/\r\nlost\r\n//2\r\nb\r\n",
       {"a,/", "b", "", "", "", "", "", ""}},
      {"seven headers leave the eighth list empty",
       "//1\r\na\r\n\r\n//2\r\nb\r\n\r\n//3\r\nc\r\n\r\n//4\r\nd\r\n\r\n//5\r\ne\r\n\r\n"
       "//6\r\nf\r\n\r\n//7\r\ng\r\n",
       {"a", "b", "c", "d", "e", "f", "g", ""}},
      {"header as the last line", "//1\r\n", {"", "", "", "", "", "", "", ""}},
      {"no final line end", "//1\r\nlast", {"last", "", "", "", "", "", "", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(lists(c.bytes), c.lists) << c.name;
}

// The surplus lines, s50 to s60 and o1000 to o1005, are passed over in the search for the next
// header, so the following list still gets its own entries.
TEST(LoadCatalogue, FullListsKeepOneEntryFewerThanTheirSlots) {
  const std::string bytes = "//1\r\n" + listOf(60, "s") + "\r\n//2\r\nnext\r\n\r\n//3\r\n" +
                            listOf(1005, "o") + "\r\n//4\r\nafter\r\n";
  const std::vector<std::string> result = lists(bytes);
  std::string first49;
  for (int i = 1; i <= 49; ++i) first49 += (i > 1 ? ",s" : "s") + std::to_string(i);
  EXPECT_EQ(result[0], first49);
  EXPECT_EQ(result[1], "next");
  // 998 commas separate 999 entries, one fewer than the 1000 slots.
  EXPECT_EQ(std::count(result[2].begin(), result[2].end(), ','), 998);
  EXPECT_EQ(result[3], "after");
}

// "line:text" of each line, joined by blanks.
std::string describe(const std::vector<CatalogueEntry>& entries) {
  std::string text;
  for (const CatalogueEntry& entry : entries)
    text += (text.empty() ? "" : " ") + std::to_string(entry.line) + ":" + entry.text;
  return text;
}

// Lines passed over as "N from F, M to L": N text lines, the first at F, and
// M of them before the first empty line, the last of those at L.
std::string describe(const PassedOverLines& lines) {
  return std::to_string(lines.textLines) + " from " + std::to_string(lines.firstTextLine) + ", " +
         std::to_string(lines.leadingLines) + " to " + std::to_string(lines.lastLeadingLine);
}

TEST(LoadCatalogue, TellsWhereItFoundEachPart) {
  using End = CatalogueListLayout::End;
  // The lines count as follows: "notes" is 1, "//1" is 2, s1 to s50 are 3 to 52, "//2" is 53, the
  // long entry is 54, "//3" is 55 and "c" is 56. "//4" is 58, "//5" is 60, "/x" is 61, "//6" to
  // "//8" are 62 to 64, "e" is 65 and "after" is 67. Adding a line moves the numbers expected
  // below for what comes after it.
  const std::string bytes =
      "notes\r\n//1\r\n" + listOf(50, "s") + "//2\r\nb" + std::string(14, 'x') +
      "\r\n//3\r\nc\r\n\r\n//4\r\n\r\n//5\r\n/x\r\n//6\r\n//7\r\n//8\r\ne\r\n\r\nafter\r\n";
  ModuleCatalogue catalogue;
  CatalogueLayout layout;
  TextReader file = TextReader::fromString(bytes, "moduly.dat");
  loadCatalogue(file, catalogue, &layout);
  const CatalogueListLayout& full = layout.lists[0];
  EXPECT_EQ(describe(full.passedOver), "1 from 1, 1 to 1");
  EXPECT_EQ(full.headerLine, 2);
  EXPECT_EQ(full.entries.size(), 49u);
  EXPECT_EQ(full.end, End::full);
  EXPECT_EQ(full.endLine, 51);
  // The 50th entry is passed over, and its header taken as the next list's.
  EXPECT_EQ(describe(layout.lists[1].passedOver), "1 from 52, 1 to 52");
  EXPECT_EQ(layout.lists[1].headerLine, 53);
  // The layout keeps the entry's full 15 characters, whereas the catalogue cuts it to 12. "//3"
  // was taken as an entry, so the next list begins at "//4".
  EXPECT_EQ(describe(layout.lists[1].entries), "54:b" + std::string(14, 'x') + " 55://3");
  EXPECT_EQ(layout.lists[1].end, End::slashLine);
  EXPECT_EQ(describe(layout.lists[2].passedOver), "1 from 56, 1 to 56");
  EXPECT_EQ(layout.lists[2].header, "//4");
  EXPECT_EQ(layout.lists[2].end, End::emptyLine);
  EXPECT_EQ(layout.lists[2].endLine, 59);
  EXPECT_EQ(describe(layout.lists[3].entries), "61:/x");
  // Another header is used up as an entry here, so the sixth list gets "//8" and the last two find
  // no header at all.
  EXPECT_EQ(describe(layout.lists[4].entries), "63://7");
  EXPECT_EQ(layout.lists[5].header, "//8");
  EXPECT_EQ(describe(layout.lists[5].entries), "65:e");
  EXPECT_EQ(describe(layout.lists[6].passedOver), "1 from 67, 1 to 67");
  // The search for the seventh list reads "after" and reaches the end of the data, which leaves
  // the header line at 0.
  EXPECT_EQ(layout.lists[6].headerLine, 0);
  EXPECT_EQ(layout.lists[7].headerLine, 0);
}

// Only counts are kept of the lines passed over, however many there are: in
// all, and those before the first empty line (a full list's lost entries).
TEST(LoadCatalogue, CountsTheLinesItPassesOver) {
  std::string bytes = "\r\nnote\r\n\r\n";
  for (int k = 1; k <= 8; ++k) bytes += "//" + std::to_string(k) + "\r\nm\r\n\r\n";
  bytes += "x\r\ny\r\n\r\nz\r\n\r\n";
  ModuleCatalogue catalogue;
  CatalogueLayout layout;
  TextReader file = TextReader::fromString(bytes, "moduly.dat");
  loadCatalogue(file, catalogue, &layout);
  EXPECT_EQ(describe(layout.lists[0].passedOver), "1 from 2, 0 to 0");
  // The empty line after an entry is read as the end of its list, so the next search meets its
  // header at once.
  EXPECT_EQ(describe(layout.lists[1].passedOver), "0 from 0, 0 to 0");
  EXPECT_EQ(describe(layout.trailing), "3 from 28, 2 to 29");
  EXPECT_EQ(layout.lastLine, 32);
}

// The number that the generator gives a list of a kind and family (its picks,
// the dry runs' entries) is that of the list that the reader read there.
TEST(LoadCatalogue, ListsHaveTheNumbersOfTheirKindAndFamily) {
  // The names must stand in the order of ModuleKind, because the loop below uses the enum's value
  // as an index into them.
  const char* kinds[] = {"start", "ordinary", "transition", "end"};
  std::string bytes;
  for (const char* kind : kinds) {
    for (int family = 0; family < kFamilies; ++family)
      bytes += std::string("// ") + kind + "\r\n" + kind + std::to_string(family) + "\r\n\r\n";
  }
  ModuleCatalogue catalogue;
  TextReader file = TextReader::fromString(bytes);
  loadCatalogue(file, catalogue);
  for (std::size_t k = 0; k < kModuleKinds; ++k) {
    for (int family = 0; family < kFamilies; ++family) {
      // For example, ordinary modules of family 1 give 2 * 1 + 1 + 1 = 4, and 4 leads back to that
      // kind and family.
      const int listNumber = listNumberOf(static_cast<ModuleKind>(k), family);
      EXPECT_EQ(kindAt(listNumber), static_cast<ModuleKind>(k)) << listNumber;
      EXPECT_EQ(familyAt(listNumber), family) << listNumber;
      // An ASSERT, because the next line reads the first entry and must not run on an empty list.
      ASSERT_EQ(listEntries(catalogue, listNumber).size(), 1u) << listNumber;
      EXPECT_EQ(listEntries(catalogue, listNumber)[0].str(), kinds[k] + std::to_string(family));
    }
  }
  // Looks at the member directly, since listEntries depends on the same number functions that the
  // loop checks.
  EXPECT_EQ(catalogue.ordinaryList[1].entries()[0].str(), "ordinary1");
}

TEST(FirstEmptyRequiredList, AllowsOnlyEmptyTransitionLists) {
  ModuleCatalogue catalogue;
  // The counts are set by hand without entries, as only emptiness matters here. Start and end
  // lists share one type, with 50 slots, so they fit in one loop; the ordinary lists have another
  // type and are set separately.
  for (auto* list : {&catalogue.startList[0], &catalogue.startList[1], &catalogue.endList[0],
                     &catalogue.endList[1]})
    list->count = 1;
  catalogue.ordinaryList[0].count = 1;
  EXPECT_EQ(firstEmptyRequiredList(catalogue), 4);
  EXPECT_EQ(listDescription(4), "list 4 (ordinary modules, family 1)");
  catalogue.ordinaryList[1].count = 1;
  // Lists 5 and 6, the transition lists, are still empty at this point and must not be reported.
  EXPECT_EQ(firstEmptyRequiredList(catalogue), 0);
}

}  // namespace
}  // namespace trakmer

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
  auto add = [&](const auto& list) {
    std::string text;
    for (const ModuleName& name : list.entries()) {
      if (!text.empty()) text += ',';
      text += name.view();
    }
    result.push_back(text);
  };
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

TEST(LoadCatalogue, FullListsKeepOneEntryFewerThanTheirSlots) {
  const std::string bytes = "//1\r\n" + listOf(60, "s") + "\r\n//2\r\nnext\r\n\r\n//3\r\n" +
                            listOf(1005, "o") + "\r\n//4\r\nafter\r\n";
  const std::vector<std::string> result = lists(bytes);
  std::string first49;
  for (int i = 1; i <= 49; ++i) first49 += (i > 1 ? ",s" : "s") + std::to_string(i);
  EXPECT_EQ(result[0], first49);
  EXPECT_EQ(result[1], "next");
  EXPECT_EQ(std::count(result[2].begin(), result[2].end(), ','), 998);
  EXPECT_EQ(result[3], "after");
}

TEST(FirstEmptyRequiredList, AllowsOnlyEmptyTransitionLists) {
  ModuleCatalogue catalogue;
  for (auto* list : {&catalogue.startList[0], &catalogue.startList[1], &catalogue.endList[0],
                     &catalogue.endList[1]})
    list->count = 1;
  catalogue.ordinaryList[0].count = 1;
  EXPECT_EQ(firstEmptyRequiredList(catalogue), 4);
  EXPECT_EQ(listDescription(4), "moduly zwykle, wariant 1");
  catalogue.ordinaryList[1].count = 1;
  EXPECT_EQ(firstEmptyRequiredList(catalogue), 0);
}

}  // namespace
}  // namespace trakmer

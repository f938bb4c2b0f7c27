// What the walks keep of each line: found by its number wherever it was put,
// left where it is while more lines come, and gone through in line order.

#include "check/rule_walks.h"

#include <gtest/gtest.h>

#include <vector>

namespace trakmer {
namespace {

TEST(SeenLines, LinesStayWhereTheyAreAndComeBackInLineOrder) {
  SeenLines seen;
  // Lines 1001 to 1020: a first block of 20 lines, then blocks of 40, 80...
  seen.startAfter(1000, 1020);
  std::vector<LineNumber> numbers;
  for (LineNumber n = 1300; n > 1000; n -= 3) numbers.push_back(n);  // 100 lines, last first
  std::vector<const SeenLine*> where;
  for (const LineNumber n : numbers) {
    SeenLine& line = seen[n];
    line.fields = static_cast<int>(n);
    where.push_back(&line);
  }
  for (std::size_t k = 0; k < numbers.size(); ++k) {
    EXPECT_EQ(&seen[numbers[k]], where[k]) << numbers[k];
    ASSERT_NE(seen.find(numbers[k]), nullptr);
    EXPECT_EQ(seen.find(numbers[k])->fields, numbers[k]);
  }
  EXPECT_EQ(seen.find(1000), nullptr);  // before the module's first line
  EXPECT_EQ(seen.find(1299), nullptr);  // never put
  EXPECT_EQ(seen.find(5000), nullptr);  // beyond every line put
  std::vector<LineNumber> visited;
  seen.forEach([&](LineNumber n, const SeenLine& line) {
    EXPECT_EQ(line.fields, n);
    visited.push_back(n);
  });
  EXPECT_EQ(visited, std::vector<LineNumber>(numbers.rbegin(), numbers.rend()));
}

}  // namespace
}  // namespace trakmer

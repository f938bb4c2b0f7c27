#include "check/compiler_style.h"

#include <gtest/gtest.h>

#include <string>

namespace trakmer {
namespace {

// A finding quotes what a file holds; a control character in it would break
// the finding's line, or reach the terminal as a command.
TEST(Quoted, ShowsControlCharactersEscapedAndEverythingElseAsItIs) {
  using namespace std::string_literals;
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"szlak0a.dat", "\"szlak0a.dat\""},
      {"a\0b.dat"s, "\"a\\0b.dat\""},
      {"a\nb\rc", "\"a\\nb\\rc\""},
      {"\x1b[31mred", "\"\\x1B[31mred\""},
      {"\x01\x1f\x7f", "\"\\x01\\x1F\\x7F\""},
      {"a\tb", "\"a\tb\""},                            // a tab separates fields and stays
      {"\xb3\xf3j\x9f.dat", "\"\xb3\xf3j\x9f.dat\""},  // letters of the code page
      {"C:\\a", "\"C:\\a\""},
      {"", "\"\""},
  };
  // Named in full: std::quoted is found for a std::string too.
  for (const auto& c : cases) EXPECT_EQ(trakmer::quoted(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace trakmer

// The plain line's short cut against the general splitter: a line it takes
// must split, write and read its position exactly as the general way does,
// and the lines it turns away are the ones that need the general way.

#include "routeline/plain_line.h"

#include <gtest/gtest.h>

#include <string>

#include "files/text_file.h"
#include "testing/route_line_fields.h"

namespace trakmer {
namespace {

// `text` with the CR and slack behind it that readLineView gives a line.
struct SlackedLine {
  explicit SlackedLine(std::string text) : bytes(std::move(text)) {
    // The size is taken before the CR and the slack are added, so view() ends where the line does
    // while the bytes behind it stay readable. The view points into `bytes`: a PlainLine that took
    // it must not be used after this object is gone.
    size = bytes.size();
    bytes += '\r';
    bytes.append(TextReader::kLineSlack, 'x');
  }
  std::string_view view() const { return {bytes.data(), size}; }
  std::string bytes;
  std::size_t size;
};

// The general splitter's fields.
std::string generalSplit(const std::string& text) {
  const SlackedLine slacked(text);
  RouteLine line;
  LineCuts cuts;
  splitFieldByField(line, slacked.view(), cuts);
  return joined(line);
}

// Each text with the answer expected of take(). Four fields of 15 and three tabs make the longest
// plain line, 63 characters; one letter more breaks both the size limit and the field limit. The
// text with a NUL is given its length, 7, since a plain literal would end at the NUL.
const struct {
  const char* name;
  std::string text;
  bool plain;
} kLines[] = {
    {"track line", "'tor\t1500\t1\t3\t15\t1435\t0.0\t2", true},
    {"spaces between fields", "// odcinek 4 przed semaforem", true},
    {"tabs and spaces mixed", "'s 200\t1 3", true},
    {"one field", "'s", true},
    {"fields of 15", "abcdefghijklmno\t123456789012345", true},
    {"63 characters",
     std::string(15, 'a') + "\t" + std::string(15, 'b') + "\t" + std::string(15, 'c') + "\t" +
         std::string(15, 'd'),
     true},
    {"a NUL and an LF are characters", std::string("a\0b\tc\nd", 7), true},
    {"64 characters",
     std::string(15, 'a') + "\t" + std::string(15, 'b') + "\t" + std::string(15, 'c') + "\t" +
         std::string(15, 'd') + "e",
     false},
    {"a field of 16", "'tor\t1234567890123456\t1", false},
    {"a last field of 16", "'tor\t1\t1234567890123456", false},
    {"empty line", "", false},
    {"tab first", "\t'tor\t5", false},
    {"space last", "'tor\t5 ", false},
    {"two tabs", "'tor\t\t5", false},
    {"tab and space", "'tor\t 5", false},
    {"end marker", "'tor\t5\t@\t6", false},
    {"end marker inside a field", "'tor\t5a@b", false},
};

TEST(PlainLine, TakesExactlyTheLinesThatSplitAtEachSeparator) {
  for (const auto& c : kLines) {
    const SlackedLine line(c.text);
    PlainLine plain;
    ASSERT_EQ(plain.take(line.view()), c.plain) << c.name;
    // A line turned away leaves nothing taken in `plain`, so there is nothing to compare.
    if (!c.plain) continue;
    RouteLine split;
    plain.splitInto(split);
    EXPECT_EQ(joined(split), generalSplit(c.text)) << c.name;

    // copyRest writes whole steps of 16 bytes and may run past the end it returns, so the buffer
    // must have at least 80 bytes.
    char written[128];
    char* const end = plain.copyRest(0, written);
    EXPECT_EQ(std::string(written, end), routeLineText(split)) << c.name;
    EXPECT_EQ(plain.keyword(), split.field(1).view()) << c.name;
    EXPECT_EQ(plain.hasPosition(), fieldCount(split) >= 2) << c.name;
    // position() may be called only when there is a second field; the line "'s" has none.
    if (plain.hasPosition()) {
      EXPECT_EQ(plain.position(), split.field(2).view()) << c.name;
    }
  }
}

TEST(PlainLine, CopiesTheFieldsAfterTheFirstOneOrTwo) {
  const SlackedLine line("'tor 1500\t1 3");
  PlainLine plain;
  ASSERT_TRUE(plain.take(line.view()));
  char written[128];
  // The separators stand at 4, 9 and 11, so the rest begins at 5 after one field and at 10 after
  // two. The space before the 3 comes out as a tab.
  EXPECT_EQ(std::string(written, plain.copyRest(plain.restAfter(1), written)), "1500\t1\t3\t");
  EXPECT_EQ(std::string(written, plain.copyRest(plain.restAfter(2), written)), "1\t3\t");
  const SlackedLine two("'tor\t5");
  ASSERT_TRUE(plain.take(two.view()));
  // The only separator, at 4, is passed over, so restAfter(2) gives the line's size, 6, and
  // copyRest adds not even a tab.
  EXPECT_EQ(std::string(written, plain.copyRest(plain.restAfter(2), written)), "");
}

TEST(ByteScan, FindsAndRewritesBytesAsTheOneByOneWayDoes) {
  // Every byte value at every offset of a chunk.
  for (int value = 0; value < 256; ++value) {
    char chunk[16];
    // A step of 37 gives 16 different bytes in a chunk, and over the 256 rounds each offset meets
    // each value: a tab (9) stands at offset 1 when `value` is 228, as 228 + 37 = 265.
    for (int i = 0; i < 16; ++i) chunk[i] = static_cast<char>((value + 37 * i) % 256);
    const detail::ByteMasks fast = detail::scanBytes(chunk);
    EXPECT_EQ(fast.tabs, detail::findByteOneByOne(chunk, '\t')) << value;
    EXPECT_EQ(fast.spaces, detail::findByteOneByOne(chunk, ' ')) << value;
    EXPECT_EQ(fast.ends, detail::findByteOneByOne(chunk, '@')) << value;
    // This is the chunk's first byte and occurs nowhere else in it, so the search has exactly one
    // match.
    const char c = static_cast<char>(value);
    EXPECT_EQ(detail::findByte(chunk, c), detail::findByteOneByOne(chunk, c)) << value;
    char copied[16];
    char expected[16];
    detail::copyWithTabs(chunk, copied);
    detail::copyWithTabsOneByOne(chunk, expected);
    EXPECT_EQ(std::string(copied, 16), std::string(expected, 16)) << value;
  }
}

}  // namespace
}  // namespace trakmer

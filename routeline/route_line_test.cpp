/*
 * Runs the route line functions on small literal lines and compares whole results. Text goes in
 * through TextReader::fromString and comes out through a TextWriter on a string, so no test
 * touches a file. Split lines are compared as one string with "|" between the fields, which makes
 * an empty last field visible as a trailing "|". The tests take reading and its limits first, then
 * writing, then number texts, and last the storing of fields, where FieldStores is held to the
 * results of setField.
 */
#include "routeline/route_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "files/text_file.h"
#include "testing/route_line_fields.h"

namespace trakmer {
namespace {

// Every line of `bytes` as readRouteLine splits it, until the data ends.
std::vector<std::string> readAll(const std::string& bytes) {
  // The one RouteLine is used again for every line, so a field left over from a longer line before
  // would show up in a shorter one after it.
  TextReader reader = TextReader::fromString(bytes);
  std::vector<std::string> lines;
  RouteLine line;
  while (!reader.atEnd()) {
    readRouteLine(line, reader);
    lines.push_back(joined(line));
  }
  return lines;
}

// The bytes of a whole file and the lines expected from it, each with its fields joined by "|":
// "a|b|" stands for three fields, the last one empty.
struct ReadCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

TEST(ReadRouteLine, SplitsLinesAsTheFormatSays) {
  const std::string tooLong(20, 'x');
  // Leading separators are skipped and give no field, but a separator after a field promises
  // another one. So "a\tb\t" has an empty third field, and "ab @cd" an empty second one, while in
  // "ab@cd" the "@" ends the line within field 1. The Ctrl-Z literal is split in two because the
  // "c" after "\x1a" would be read as a further hex digit.
  const ReadCase cases[] = {
      {"tab separated", "a\tb\r\n", {"a|b"}},
      {"mixed leading and inner runs", "  a \t b\r\n", {"a|b"}},
      {"trailing tab gives one empty field", "a\tb\t\r\n", {"a|b|"}},
      {"many trailing separators give one", "a \t \t\r\n", {"a|"}},
      {"empty line", "\r\n", {""}},
      {"separators only", " \t \r\n", {""}},
      {"at sign first", "  @x y\r\n", {""}},
      {"at sign ends the line", "ab@cd ef\r\n", {"ab"}},
      {"at sign after a separator", "ab @cd\r\n", {"ab|"}},
      {"long field is cut, not split", tooLong + " z\r\n", {std::string(15, 'x') + "|z"}},
      {"lone LF is an ordinary character", "a\nb c\r\n", {"a\nb|c"}},
      {"CR alone ends a line", "a\rb\r", {"a", "b"}},
      {"CR CR gives an empty line", "a\r\rb", {"a", "", "b"}},
      {"no final line end", "a\r\nb c", {"a", "b|c"}},
      {"Ctrl-Z ends the data",
       "a\r\nb\x1a"
       "c\r\n",
       {"a", "b"}},
      {"Ctrl-Z right after CR", "a\r\x1a\nb", {"a"}},
      {"other control characters stay", "a\x01\x7f b\r\n", {"a\x01\x7f|b"}},
  };
  for (const ReadCase& c : cases) EXPECT_EQ(readAll(c.bytes), c.lines) << c.name;
}

TEST(ReadRouteLine, AtTheEndOfDataGivesOneEmptyFieldAndConsumesNothing) {
  // The Ctrl-Z stands at the start of the second line, so the "y" behind it must never be read.
  TextReader reader = TextReader::fromString("x\r\n\x1ay\r\n");
  RouteLine line;
  readRouteLine(line, reader);
  EXPECT_EQ(joined(line), "x");
  // Two rounds, since a first read that consumed the Ctrl-Z would only be noticed by the second.
  for (int i = 0; i < 2; ++i) {
    // Filled with old fields first, to show that the read replaces them even when there is no
    // data.
    line = makeRouteLine({"old", "fields"});
    readRouteLine(line, reader);
    EXPECT_EQ(fieldCount(line), 1);
    EXPECT_EQ(line.field(1), "");
    EXPECT_TRUE(reader.atEnd());
  }
}

TEST(ReadRouteLine, KeepsTheFirst255CharactersAndSkipsTheRestOfTheLine) {
  std::string first(300, 'a');
  // The blanks stand at 15, 31, 47 and so on. The one at 255 is the first character beyond the
  // limit, so the kept text ends in a letter and gets no empty last field.
  for (std::size_t i = 15; i < first.size(); i += 16) first[i] = ' ';
  std::vector<std::string> lines = readAll(first + "\r\nnext\r\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "next");
  // The first 255 characters are 15 groups of "15 letters and a blank" and 15 letters.
  std::string expected = std::string(15, 'a');
  for (int i = 0; i < 15; ++i) expected += "|" + std::string(15, 'a');
  EXPECT_EQ(lines[0], expected);
}

TEST(ReadRouteLine, LineOfExactly255CharactersIsSplitToItsLastCharacter) {
  const std::string bytes = std::string(254, ' ') + "z";
  EXPECT_EQ(readAll(bytes + "\r\n"), std::vector<std::string>{"z"});
}

TEST(ReadRouteLine, DropsFieldsAfterTheFortieth) {
  std::string bytes;
  // The text has 9 * 2 + 51 * 3 = 171 characters, well below 255, so only the limit of 40 fields
  // can cut it.
  for (int i = 1; i <= 60; ++i) bytes += std::to_string(i) + "\t";
  TextReader reader = TextReader::fromString(bytes);
  RouteLine line;
  readRouteLine(line, reader);
  EXPECT_EQ(fieldCount(line), kMaxFields);
  EXPECT_EQ(line.field(40), "40");
  // The marker then takes the 41st and last entry of the line.
  EXPECT_EQ(line.field(41), EndMarker);
}

// In the table, 61 fields less the 40 kept make 21 dropped. The line of 300 counts twice: it is
// cut to 255 characters, and the single field left is still longer than 15.
TEST(ReadRouteLine, TellsWhatItCutAndTheLineNumber) {
  std::string sixty;
  for (int i = 1; i <= 60; ++i)
    sixty += std::to_string(i) + "\t";  // 61 fields: 60 and an empty one
  const struct {
    const char* name;
    std::string bytes;
    LineCuts cuts;
  } cases[] = {
      {"nothing cut", "'sem\t100\t1\r\n", {}},
      {"a field of 16 and one of 20",
       std::string(16, 'a') + " b " + std::string(20, 'c') + "\r\n",
       {false, 2, 0}},
      {"fields after the 40th", sixty + "\r\n", {false, 0, 21}},
      {"a line of 300", std::string(300, 'x') + "\r\n", {true, 1, 0}},
  };
  for (const auto& c : cases) {
    // A short line comes first, so that the line number is seen to go from 1 to 2 and the cuts to
    // change from none to those of the case.
    TextReader reader = TextReader::fromString("first\r\n" + c.bytes);
    RouteLine line;
    LineCuts cuts;
    readRouteLine(line, reader, cuts);
    EXPECT_EQ(cuts, LineCuts{}) << c.name;
    EXPECT_EQ(reader.lineNumber(), 1) << c.name;
    readRouteLine(line, reader, cuts);
    EXPECT_EQ(cuts, c.cuts) << c.name;
    EXPECT_EQ(reader.lineNumber(), 2) << c.name;
    readRouteLine(line, reader, cuts);  // at the end: no line, no number
    EXPECT_EQ(reader.lineNumber(), 2) << c.name;
  }
}

struct WriteCase {
  const char* name;
  RouteLine line;
  std::string bytes;
};

TEST(WriteRouteLine, WritesEveryFieldFollowedByATab) {
  const std::string f15(15, 'f');
  RouteLine sixteen;
  // Seventeen fields of 15 characters with their tabs would take 17 * 16 = 272 characters. Fifteen
  // of them take 240, the sixteenth ends exactly at 255, and its tab and the seventeenth field are
  // left out.
  for (int k = 1; k <= 17; ++k) sixteen.field(k) = f15;
  sixteen.field(18) = EndMarker;
  const WriteCase cases[] = {
      {"two fields", makeRouteLine({"a", "b"}), "a\tb\t\r\n"},
      {"empty last field", makeRouteLine({"a", "b", ""}), "a\tb\t\t\r\n"},
      {"end marker first", makeRouteLine({}), "\r\n"},
      {"one empty field", makeRouteLine({""}), "\t\r\n"},
      {"cut at 255, tab dropped", sixteen,
       [&] {
         std::string s;
         for (int i = 0; i < 15; ++i) s += f15 + "\t";
         return s + f15 + "\r\n";
       }()},
  };
  for (const WriteCase& c : cases) {
    std::string out;
    TextWriter writer(&out);
    writeRouteLine(c.line, writer);
    EXPECT_EQ(out, c.bytes) << c.name;
  }
}

// The writer puts a tab behind the last field too, and the reader takes a separator at the end as
// the start of one more, empty field. Two fields written are therefore three when read back.
TEST(WriteRouteLine, ReadingWhatWasWrittenAddsOneEmptyField) {
  std::string out;
  TextWriter writer(&out);
  writeRouteLine(makeRouteLine({"'sem", "120"}), writer);
  TextReader reader = TextReader::fromString(out);
  RouteLine line;
  readRouteLine(line, reader);
  EXPECT_EQ(joined(line), "'sem|120|");
}

// Only spaces may lead, so a tab gives 0, as does a space behind the digits. Hex digits are a
// magnitude and not a bit pattern: "$80000000" is 2147483648, one too many, and gives 0 instead of
// a negative number.
TEST(IntegerValue, FollowsTheNumberSyntax) {
  const struct {
    const char* text;
    std::int32_t value;
  } cases[] = {
      {"250", 250},
      {"  -50", -50},
      {"+7", 7},
      {"007", 7},
      {"$0A", 10},
      {"$ff", 255},
      {"-$10", -16},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", 0},
      {"-2147483649", 0},
      {"$80000000", 0},
      {"$7FFFFFFF", 2147483647},
      {"99999999999999999999", 0},
      {"", 0},
      {"@", 0},
      {"12ab", 0},
      {"7.5", 0},
      {"\t5", 0},
      {"5 ", 0},
      {"+", 0},
      {"$", 0},
      {"-", 0},
      {"$G", 0},
      {"1e3", 0},
      {"--1", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(integerValue(c.text), c.value) << c.text;
}

TEST(DecimalText, IsTheShortestForm) {
  EXPECT_EQ(decimalText(0), "0");
  EXPECT_EQ(decimalText(300250), "300250");
  EXPECT_EQ(decimalText(-50), "-50");
  // Written as a difference because 2147483648 is no int literal, and the minus sign would be
  // applied only after it.
  EXPECT_EQ(decimalText(-2147483647 - 1), "-2147483648");
  // The digit count changes at each power of ten.
  for (std::int64_t power = 1; power <= 1000000000; power *= 10) {
    // At power 1000 this tries 999, 1000, 1001, -999 and -1000. The last power, 1000000000, still
    // fits 32 bits with 1 added.
    for (const std::int64_t value : {power - 1, power, power + 1, -power + 1, -power}) {
      const auto v = static_cast<std::int32_t>(value);
      EXPECT_EQ(decimalText(v), std::to_string(v)) << v;
    }
  }
  EXPECT_EQ(decimalText(2147483647), "2147483647");
  // Across the whole range, in steps that give every digit of the number every value.
  for (std::int64_t value = INT32_MIN; value <= INT32_MAX; value += 999983) {
    const auto v = static_cast<std::int32_t>(value);
    ASSERT_EQ(decimalText(v), std::to_string(v)) << v;
  }
  for (std::int32_t v = 0; v < 100000; ++v) ASSERT_EQ(decimalText(v), std::to_string(v)) << v;
}

TEST(DecimalText, IsToldFromTheTextsThatAreItAlready) {
  for (const char* text : {"0", "7", "10", "300250", "999999999"}) {
    EXPECT_TRUE(isDecimalText(text)) << text;
    // A true answer lets a caller keep the text as it is, so each text accepted must come back
    // unchanged from the way through the number.
    EXPECT_EQ(decimalText(integerValue(text)), text) << text;
  }
  // Texts that are not, and two that are but lie beyond the short way: each
  // takes the way through the number.
  for (const char* text :
       {"", "00", "07", "+5", "$1F", " 5", "5 ", "1.5", "12a", "2147483648", "1000000000", "-5"}) {
    EXPECT_FALSE(isDecimalText(text)) << text;
  }
}

// The line has three fields, so its end marker is field 4: storing there lengthens the line, and
// storing at field 5 does nothing.
TEST(SetField, ReplacesCutsOrGrowsTheLineByOne) {
  const struct {
    const char* name;
    int k;
    const char* text;
    const char* after;
  } cases[] = {
      {"inside", 2, "x", "a|x|c"},
      {"cut", 2, "@", "a"},
      {"on the end marker", 4, "x", "a|b|c|x"},
      {"end marker on the end marker", 4, "@", "a|b|c"},
      {"behind the end marker", 5, "x", "a|b|c"},
  };
  for (const auto& c : cases) {
    RouteLine line = makeRouteLine({"a", "b", "c"});
    setField(line, c.k, c.text);
    EXPECT_EQ(joined(line), c.after) << c.name;
  }
}

TEST(FieldStores, StoreWhatSetFieldStoresOneByOne) {
  using Stores = std::vector<std::pair<int, const char*>>;
  // Later stores depend on earlier ones. On a line of 5 fields the first sequence grows it to 7,
  // "@" falls on the end marker, and field 9 lies behind it. In {2, "@"}, {2, "v"}, {3, "z"} the
  // line is cut to one field and then grows again to three.
  const Stores sequences[] = {
      {{1, "'s"}, {6, "1"}, {7, "168"}, {8, "@"}, {9, "x"}},
      {{6, "a"}, {7, "b"}, {8, "c"}, {9, "d"}},
      {{6, "@"}, {7, "b"}},
      {{8, "x"}, {6, "y"}, {9, "z"}},
      {{2, "@"}, {2, "v"}, {3, "z"}},
      {{1, "@"}, {1, "w"}},
      {{39, "p"}, {40, "q"}, {41, "r"}},
  };
  // Takes the counts 1 to 12 and then 12 + 28 = 40, a full line; the next step, 68, ends the loop.
  for (int count = 1; count <= 41; count += count < 12 ? 1 : 28) {
    for (const Stores& stores : sequences) {
      RouteLine oneByOne = numberedLine("k", std::min(count, kMaxFields));
      RouteLine together = oneByOne;
      // FieldStores has to know the furthest field before the first store, and the sequences are
      // not all in rising order: {8, 6, 9} needs 9.
      int last = 0;
      for (const auto& [k, text] : stores) last = std::max(last, k);
      FieldStores batch(together, last);
      for (const auto& [k, text] : stores) {
        setField(oneByOne, k, text);
        // Given as a FieldText, while setField above takes the same text as a string_view, so the
        // two overloads are compared as well.
        batch.set(k, FieldText(text));
      }
      EXPECT_EQ(joined(together), joined(oneByOne)) << count << " fields, " << stores.size();
    }
  }
}

TEST(FieldText, KeepsTheFirst15Characters) {
  // The string_view is spelled out because this form of initialization allows one conversion, not
  // the two that a plain literal would need.
  FieldText text = std::string_view("abcdefghijklmnopqrst");
  EXPECT_EQ(text, "abcdefghijklmno");
}

}  // namespace
}  // namespace trakmer

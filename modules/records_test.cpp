/*
 * Checks the sign and speed records by their exact bytes, tabs and line ends included, and the
 * speed texts they carry. The writing functions go through a TextWriter into a string;
 * buildSpeedRecord changes a line in place.
 */
#include "modules/records.h"

#include <gtest/gtest.h>

#include <string>

namespace trakmer {
namespace {

// Class 0 must still give one digit, and 255 gives the longest text, four digits.
TEST(SpeedText, IsTenTimesTheClassButFifteenForClassOne) {
  const struct {
    SpeedClass speed;
    const char* text;
  } cases[] = {{0, "0"}, {1, "15"}, {3, "30"}, {4, "40"}, {11, "110"}, {255, "2550"}};
  for (const auto& c : cases) EXPECT_EQ(speedText(c.speed), c.text) << int{c.speed};
}

// With three fields the record stops after "7" and gets neither the "1" nor the code; five fields
// are just enough for both.
TEST(WriteSignRecord, CarriesFieldsTwoToFiveAndTheCodeBeforeTheLine) {
  const struct {
    RouteLine line;
    const char* bytes;  // the record, then the line written after it
  } cases[] = {
      {makeRouteLine({"'sem", "120", "7", "8", "9", "5", "6"}),
       "'s\t120\t7\t8\t9\t1\t195\t\r\n'sem\t120\t7\t8\t9\t5\t6\t\r\n"},
      // The record ends at the line's own end.
      {makeRouteLine({"'sem", "120", "7"}), "'s\t120\t7\t\r\n'sem\t120\t7\t\r\n"},
      {makeRouteLine({"'sem", "120", "7", "8", "9"}),
       "'s\t120\t7\t8\t9\t1\t195\t\r\n'sem\t120\t7\t8\t9\t\r\n"},
  };
  for (const auto& c : cases) {
    std::string out;
    TextWriter route(&out);
    writeSignRecord(c.line, "195", route);
    writeRouteLine(c.line, route);
    EXPECT_EQ(out, c.bytes);
  }
}

TEST(BuildSpeedRecord, RebuildsALineFromItsOwnFields) {
  RouteLine line = makeRouteLine({"'z_p", "300", "1", "2", "60", "x", "y", "z"});
  // Class 6 gives "60", and the end marker in field 6 cuts off x, y and z.
  buildSpeedRecord(line, 6, line.field(2), line.field(3), line.field(4));
  EXPECT_EQ(routeLineText(line), "'z_p\t300\t1\t2\t60\t");
}

// "$10" is read as hexadecimal, hence 16; "12ab" and "7.5" are no whole numbers and become 0.
TEST(WriteSpeedRecord, PutsTheThirdTextIntoIntegerForm) {
  const struct {
    const char* third;
    const char* written;
  } cases[] = {{"0050", "50"}, {"", "0"}, {"12ab", "0"}, {"7.5", "0"}, {"-3", "-3"}, {"$10", "16"}};
  for (const auto& c : cases) {
    std::string out;
    TextWriter route(&out);
    writeSpeedRecord(1, FieldText("300000"), FieldText("0"), FieldText(c.third), route);
    EXPECT_EQ(out, std::string("'z_p\t300000\t0\t") + c.written + "\t15\t\r\n") << c.third;
  }
}

}  // namespace
}  // namespace trakmer

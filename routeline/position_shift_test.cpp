// The sum of a start and a position made from their digits against the
// general way: the position read as a number, the sum written by writeDecimal.

#include "routeline/position_shift.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "routeline/route_line.h"

namespace trakmer {
namespace {

// What the general way writes for `position` shifted by `start`.
std::string generalSum(std::int32_t start, const std::string& position) {
  const auto sum =
      static_cast<std::uint32_t>(start) + static_cast<std::uint32_t>(integerValue(position));
  char digits[16];
  return std::string(digits, writeDecimal(static_cast<std::int32_t>(sum), digits));
}

// What PositionShift writes, from a text with bytes behind it as a line has.
std::string shifted(std::int32_t start, const std::string& position) {
  std::string text = position + "\t1\t3xxxxxxxx";
  char digits[16];
  const PositionShift shift(start);
  return std::string(digits,
                     shift.write(std::string_view(text).substr(0, position.size()), digits));
}

constexpr std::int32_t kStarts[] = {0,         1,          100000,         1200000,    25500000,
                                    300001,    99999999,   100000000,      199999999,  225500000,
                                    999999999, 2047483647, 2047483648,     2147400000, 2147483647,
                                    -1,        -100000,    -2147483647 - 1};

TEST(PositionShift, WritesWhatTheSumOfTheNumbersGives) {
  for (const std::int32_t start : kStarts) {
    for (const char* position :
         {"0",          "7",          "9",      "10",        "1500",      "8000",
          "99999",      "100000",     "123456", "999999",    "9999999",   "99999999",
          "00000012",   "00",         "0050",   "100000000", "999999999", "1000000000",
          "2147483647", "2147483648", "-5",     "+5",        "$1F",       "12a",
          "1:2",        "1/2",        "9a",     "0x10",      "1.5",       "-2147483648",
          "",           " 5",         "\xB5",   "1\xB9",     "\3779",     "\x80"}) {
      EXPECT_EQ(shifted(start, position), generalSum(start, position))
          << position << " + " << start;
    }
  }
}

TEST(PositionShift, CarriesThroughEveryDigit) {
  // Sums whose carries ripple through some or all of the eight digits, and
  // into the digits above them; and every position of a module of length 1.
  for (const std::int32_t start : kStarts) {
    for (std::int32_t position = 0; position <= 100000; position += 7) {
      const std::string text = std::to_string(position);
      ASSERT_EQ(shifted(start, text), generalSum(start, text)) << text << " + " << start;
    }
    for (std::int32_t nines = 9; nines <= 99999999; nines = nines * 10 + 9) {
      for (const std::int32_t position : {nines, nines - 1, nines + 1}) {
        const std::string text = std::to_string(position);
        EXPECT_EQ(shifted(start, text), generalSum(start, text)) << text << " + " << start;
      }
    }
  }
}

}  // namespace
}  // namespace trakmer

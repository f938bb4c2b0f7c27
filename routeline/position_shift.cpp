/*
 * Splits the start into digits once, for the inline write() to add texts to, and does the sum
 * numerically where write() cannot.
 */
#include "routeline/position_shift.h"

#include <limits>

#include "routeline/route_line.h"

namespace trakmer {

namespace {

constexpr std::int32_t kTenToEight = 100000000;

}  // namespace

PositionShift::PositionShift(std::int32_t start) : start_(start) {
  // The largest start that passes is 2047483648: with 99999999 added it gives exactly 2147483647.
  if (start < 0 || start > std::numeric_limits<std::int32_t>::max() - (kTenToEight - 1)) return;
  digitsServe_ = true;
  highPart_ = static_cast<std::uint32_t>(start / kTenToEight);
  auto rest = static_cast<std::uint32_t>(start % kTenToEight);
  for (int i = 0; i < 8; ++i, rest /= 10) lowDigits_ |= std::uint64_t{rest % 10} << (8 * i);
}

char* PositionShift::writeSum(std::string_view text, char* out) const {
  // Added unsigned, because signed overflow would be undefined.
  const auto sum =
      static_cast<std::uint32_t>(start_) + static_cast<std::uint32_t>(integerValue(text));
  return writeDecimal(static_cast<std::int32_t>(sum), out);
}

}  // namespace trakmer

#include "routeline/position_shift.h"

#include <bit>
#include <cstring>
#include <limits>

#include "routeline/route_line.h"

namespace trakmer {

namespace {

constexpr std::uint64_t kLowBits = 0x0101010101010101;
constexpr std::uint64_t kZeros = 0x3030303030303030;  // eight "0"s
constexpr std::int32_t kTenToEight = 100000000;

static_assert(std::endian::native == std::endian::little, "the first character in the lowest byte");

// The bytes of `word` in the other order.
std::uint64_t reversed(std::uint64_t word) { return __builtin_bswap64(word); }

// The eight characters that end `text` (1 to 8 of them), with "0"s before
// them, the first in the lowest byte; false when one of them is no digit.
// REQUIRES: 8 readable bytes at text.data().
bool eightDigitChars(std::string_view text, std::uint64_t& chars) {
  std::memcpy(&chars, text.data(), sizeof chars);
  const std::size_t size = text.size();
  if (size < 8) chars = chars << (8 * (8 - size)) | kZeros >> (8 * size);
  // Each byte from "0" to "9" has the high half 3, and adding 6 keeps it 3.
  constexpr std::uint64_t kHighHalves = 0xF0F0F0F0F0F0F0F0;
  return ((chars & kHighHalves) | ((chars + 0x0606060606060606) & kHighHalves) >> 4) ==
         0x3333333333333333;
}

}  // namespace

PositionShift::PositionShift(std::int32_t start) : start_(start) {
  if (start < 0 || start > std::numeric_limits<std::int32_t>::max() - (kTenToEight - 1)) return;
  digitsServe_ = true;
  highPart_ = static_cast<std::uint32_t>(start / kTenToEight);
  auto rest = static_cast<std::uint32_t>(start % kTenToEight);
  for (int i = 0; i < 8; ++i, rest /= 10) lowDigits_ |= std::uint64_t{rest % 10} << (8 * i);
}

char* PositionShift::writeSum(std::string_view text, char* out) const {
  const auto sum =
      static_cast<std::uint32_t>(start_) + static_cast<std::uint32_t>(integerValue(text));
  return writeDecimal(static_cast<std::int32_t>(sum), out);
}

char* PositionShift::write(std::string_view text, char* out) const {
  std::uint64_t chars = 0;
  if (!digitsServe_ || text.empty() || text.size() > 8 || !eightDigitChars(text, chars)) {
    return writeSum(text, out);
  }
  // The position's digits with its last in the lowest byte, as the start's are.
  const std::uint64_t digits = reversed(chars) - kZeros;
  // Two digits add up to at most 18 in their byte. With 246 more, a byte of
  // 10 or more carries into the next one (a carry may ripple on, as in a sum
  // on paper) and keeps the digit of the sum; a byte that does not carry
  // holds its digit plus 246, taken off again below.
  std::uint64_t sum = digits + lowDigits_ + 0xF6F6F6F6F6F6F6F6;
  const std::uint64_t keptByte = (sum >> 7) & kLowBits;  // a 1 in each byte that did not carry
  sum -= keptByte * 0xF6;
  const std::uint32_t high = highPart_ + static_cast<std::uint32_t>((keptByte >> 56) ^ 1);
  const std::uint64_t written = reversed(sum + kZeros);
  if (high != 0) {
    if (high >= 10) *out++ = static_cast<char>('0' + high / 10);
    *out++ = static_cast<char>('0' + high % 10);
    std::memcpy(out, &written, sizeof written);
    return out + 8;
  }
  // Without the digits above them, the eight lose their leading zeros; a sum
  // of 0 keeps its one digit.
  const int count = sum == 0 ? 1 : 8 - std::countl_zero(sum) / 8;
  const std::uint64_t shown = written >> (8 * (8 - count));
  std::memcpy(out, &shown, sizeof shown);
  return out + count;
}

}  // namespace trakmer

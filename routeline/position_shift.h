#ifndef TRAKMER_ROUTELINE_POSITION_SHIFT_H_
#define TRAKMER_ROUTELINE_POSITION_SHIFT_H_

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace trakmer {

// A module's start position, added to the position of each of its lines as
// the line is written. Nearly every position is a few plain digits: their sum
// with the start is made digit by digit from the two texts, eight digits in
// one word with their carries, instead of reading the position as a number
// and writing the sum's digits again (a chain of multiplications that took a
// seventh of a route's time).
class PositionShift {
 public:
  explicit PositionShift(std::int32_t start);

  // Writes the decimal text of start + integerValue(`text`), wrapping in 32
  // bits, at `out` and returns its end: writeDecimal of the sum. `text` may
  // lie where the digits go (a field shifted in place). REQUIRES: 8 readable
  // bytes at text.data(); room for 11 characters at `out`, where the bytes up
  // to 11 characters from it may be overwritten.
  char* write(std::string_view text, char* out) const {
    // Inline: nearly every line has a position, and the call was a fifth of its cost.
    const std::size_t size = text.size();
    if (!digitsServe_ || size - 1 >= 8) return writeSum(text, out);  // none, or more than eight
    std::uint64_t chars = 0;
    std::memcpy(&chars, text.data(), sizeof chars);
    // The characters with the last in the lowest byte, and zero bytes above
    // them in place of the bytes that follow the text.
    const unsigned above = 8 * (8 - static_cast<unsigned>(size));
    const std::uint64_t reversed = __builtin_bswap64(chars) >> above;
    const std::uint64_t digits = reversed - (kZeros >> above);
    // A character from "0" to "9" stays below 0x80 both with "0" taken off (a
    // byte below "0" wraps, one from 0xB0 up stays high) and with 0x46 added
    // (a byte above "9" reaches 0x80, one from 0xBA up is high already).
    if (((digits | (reversed + (kToHighBit >> above))) & kHighBits) != 0) {
      return writeSum(text, out);
    }
    // Two digits add up to at most 18 in their byte. With 246 more, a byte of
    // 10 or more carries into the next one (a carry may ripple on, as in a sum
    // on paper) and keeps the digit of the sum; a byte that does not carry
    // holds its digit plus 246, taken off again below.
    std::uint64_t sum = digits + lowDigits_ + 0xF6F6F6F6F6F6F6F6;
    const std::uint64_t keptByte = (sum >> 7) & kLowBits;  // a 1 in each byte that did not carry
    sum -= keptByte * 0xF6;
    const std::uint32_t high = highPart_ + static_cast<std::uint32_t>((keptByte >> 56) ^ 1);
    const std::uint64_t written = __builtin_bswap64(sum + kZeros);
    if (high != 0) {
      if (high >= 10) *out++ = static_cast<char>('0' + high / 10);
      *out++ = static_cast<char>('0' + high % 10);
      std::memcpy(out, &written, sizeof written);
      return out + 8;
    }
    // Without the digits above them, the eight lose their leading zeros; a sum
    // of 0 keeps its one digit.
    const unsigned zeros = static_cast<unsigned>(std::countl_zero(sum | 1)) / 8;
    const std::uint64_t shown = written >> (8 * zeros);
    std::memcpy(out, &shown, sizeof shown);
    return out + 8 - zeros;
  }

  // The start position.
  std::int32_t start() const { return start_; }

 private:
  static_assert(std::endian::native == std::endian::little,
                "the first character in the lowest byte");
  static constexpr std::uint64_t kLowBits = 0x0101010101010101;
  static constexpr std::uint64_t kHighBits = 0x8080808080808080;
  static constexpr std::uint64_t kZeros = 0x3030303030303030;      // eight "0"s
  static constexpr std::uint64_t kToHighBit = 0x4646464646464646;  // takes a byte above "9" to 0x80

  // write() the general way: the text read as a number, the sum written.
  char* writeSum(std::string_view text, char* out) const;

  std::int32_t start_;
  // The start's last eight digits, a digit a byte, its last digit in the
  // lowest byte; and the digits above them, as a number.
  std::uint64_t lowDigits_ = 0;
  std::uint32_t highPart_ = 0;
  // True when the start's digits serve: no sum with a position of eight
  // digits can go beyond 32 bits, nor is the start negative.
  bool digitsServe_ = false;
};

}  // namespace trakmer

#endif  // TRAKMER_ROUTELINE_POSITION_SHIFT_H_

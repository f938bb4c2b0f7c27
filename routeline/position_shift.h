#ifndef TRAKMER_ROUTELINE_POSITION_SHIFT_H_
#define TRAKMER_ROUTELINE_POSITION_SHIFT_H_

#include <cstdint>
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
  // to 11 places from it may be overwritten.
  char* write(std::string_view text, char* out) const;

  // The start position.
  std::int32_t start() const { return start_; }

 private:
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

#ifndef TRAKMER_ROUTELINE_PLAIN_LINE_H_
#define TRAKMER_ROUTELINE_PLAIN_LINE_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "files/byte_scan.h"
#include "routeline/route_line.h"

namespace trakmer {

// A module line in the form nearly every line has: at most 63 characters,
// fields apart by one tab or one space, none of them empty or longer than 15
// characters, and no "@". Such a line's fields are exactly its texts between
// separators, so readRouteLine's cases (runs of separators, cut fields, the
// end marker, more than 40 fields, a cut line) cannot arise, and its
// separators are found as one bit mask from a scan of 16 bytes a step. Any
// other line takes the general way.
class PlainLine {
 public:
  static constexpr std::size_t kMaxSize = 63;

  // True, with the line taken, when `text` is plain. REQUIRES: `text` is
  // followed by 16 readable bytes, as TextReader::readLineView promises.
  bool take(std::string_view text) {
    const std::size_t size = text.size();
    if (size == 0 || size > kMaxSize) return false;
    std::uint64_t separators = 0;
    std::uint64_t ends = 0;
    for (std::size_t at = 0; at < size; at += 16) {
      const detail::ByteMasks masks = detail::scanBytes(text.data() + at);
      separators |= std::uint64_t{masks.tabs | masks.spaces} << at;
      ends |= std::uint64_t{masks.ends} << at;
    }
    const std::uint64_t inLine = (std::uint64_t{1} << size) - 1;
    separators &= inLine;
    // A separator first or last, or two in a row, would make an empty field.
    const std::uint64_t edges = 1 | std::uint64_t{1} << (size - 1);
    if ((ends & inLine) != 0 || (separators & edges) != 0 || (separators & separators >> 1) != 0) {
      return false;
    }
    // A field ends within 15 characters when a separator, or the line's end,
    // stands within 15 bytes of its start: `near` has bit i set when one of
    // bits i..i+15 of `bounds` is.
    const std::uint64_t bounds = separators | std::uint64_t{1} << size;
    std::uint64_t near = bounds | bounds >> 1;
    near |= near >> 2;
    near |= near >> 4;
    near |= near >> 8;
    if ((near & inLine) != inLine) return false;
    text_ = text;
    separators_ = separators;
    return true;
  }

  std::string_view text() const { return text_; }
  // The first field, the keyword. Views of a field are made from their bounds:
  // substr checks them, which kept it from being inlined, a call for every line.
  std::string_view keyword() const { return {text_.data(), firstSeparator()}; }
  // True when the line has a second field.
  bool hasPosition() const { return separators_ != 0; }
  // The second field. REQUIRES: hasPosition().
  std::string_view position() const {
    const std::size_t start = firstSeparator() + 1;
    const std::uint64_t after = separators_ & (separators_ - 1);
    const std::size_t end =
        after != 0 ? static_cast<std::size_t>(std::countr_zero(after)) : text_.size();
    return {text_.data() + start, end - start};
  }
  // Where the fields after the first `count` begin (count 1 or 2), or the
  // line's size when there are none.
  std::size_t restAfter(int count) const {
    std::uint64_t separators = separators_;
    if (count == 2 && separators != 0) separators &= separators - 1;
    return separators != 0 ? static_cast<std::size_t>(std::countr_zero(separators)) + 1
                           : text_.size();
  }

  // Splits the line into `line` as readRouteLine would.
  void splitInto(RouteLine& line) const {
    // A field's bounds are counted in unsigned places of the line, its place
    // in `line` by a pointer: one index less to keep, and no widening of a sign.
    FieldText* field = line.entries.data();
    const char* const text = text_.data();
    unsigned start = 0;
    for (std::uint64_t separators = separators_; separators != 0; separators &= separators - 1) {
      const auto end = static_cast<unsigned>(std::countr_zero(separators));
      (field++)->assignShort(text + start, end - start);
      start = end + 1;
    }
    (field++)->assignShort(text + start, text_.size() - start);
    *field = EndMarker;
  }

  // Writes the fields from `from` on at `out` as writeRouteLine writes them,
  // each followed by a tab, and returns the end. REQUIRES: `from` is 0 or
  // restAfter(...); room for 80 bytes at `out`.
  char* copyRest(std::size_t from, char* out) const {
    const std::size_t size = text_.size() - from;
    for (std::size_t at = 0; at < size; at += 16) {
      detail::copyWithTabs(text_.data() + from + at, out + at);
    }
    out += size;
    if (size != 0) *out++ = '\t';
    return out;
  }

 private:
  std::size_t firstSeparator() const {
    return separators_ != 0 ? static_cast<std::size_t>(std::countr_zero(separators_))
                            : text_.size();
  }

  std::string_view text_;
  std::uint64_t separators_ = 0;
};

}  // namespace trakmer

#endif  // TRAKMER_ROUTELINE_PLAIN_LINE_H_

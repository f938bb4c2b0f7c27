#ifndef TRAKMER_ROUTELINE_ROUTE_LINE_H_
#define TRAKMER_ROUTELINE_ROUTE_LINE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace trakmer {

class TextReader;
class TextWriter;

// Longest line the route format holds in memory, on reading and on writing.
inline constexpr std::size_t kMaxLineLength = 255;

// A short text of at most N characters; storing a longer text keeps its first N.
template <std::size_t N>
class ShortText {
 public:
  static constexpr std::size_t kCapacity = N;

  ShortText() = default;
  ShortText(std::string_view text) { assign(text); }  // NOLINT: texts convert freely.

  void assign(std::string_view text) {
    // The count is kept local: a loop bound read from size_ would be reloaded
    // after every character stored, and this runs for every field read.
    const std::size_t size = text.size() < N ? text.size() : N;
    for (std::size_t i = 0; i < size; ++i) chars_[i] = text[i];
    size_ = static_cast<std::uint8_t>(size);
  }
  // Stores the `size` characters at `text` as assign does, copying a fixed
  // kCapacity bytes instead of looping over them: the line reader stores every
  // field it reads this way. REQUIRES: kCapacity readable bytes at `text`.
  void assignPadded(const char* text, std::size_t size) {
    std::memcpy(chars_.data(), text, N);
    size_ = static_cast<std::uint8_t>(size < N ? size : N);
  }
  ShortText& operator=(std::string_view text) {
    assign(text);
    return *this;
  }

  std::string_view view() const { return {chars_.data(), size_}; }
  std::string str() const { return std::string(view()); }
  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }
  char front() const { return chars_[0]; }

  // Compared here, not through memcmp: most texts compared differ in size, and
  // the others are a few characters long.
  friend bool operator==(const ShortText& a, std::string_view b) {
    if (a.size_ != b.size()) return false;
    for (std::size_t i = 0; i < b.size(); ++i) {
      if (a.chars_[i] != b[i]) return false;
    }
    return true;
  }
  friend bool operator==(const ShortText& a, const ShortText& b) { return a == b.view(); }

 private:
  std::array<char, N> chars_{};
  std::uint8_t size_ = 0;
};

// One field of a route line: at most 15 characters.
using FieldText = ShortText<15>;

// The text that closes a route line; "@" never occurs inside a field.
inline constexpr std::string_view EndMarker = "@";

// Fields that fit a RouteLine: 40 fields and the end marker after them.
inline constexpr int kMaxFields = 40;

// One line of a module, route or sound list: fields 1..n followed by the end
// marker. Fields are numbered from 1 as in the file format; field 1 is the
// keyword, field 2 usually the position.
struct RouteLine {
  std::array<FieldText, kMaxFields + 1> entries;

  RouteLine() { entries[0] = EndMarker; }

  // Field k, 1 <= k <= 41. Entries behind the end marker have no meaning.
  FieldText& field(int k) { return entries[static_cast<std::size_t>(k - 1)]; }
  const FieldText& field(int k) const { return entries[static_cast<std::size_t>(k - 1)]; }
};

// Field k of `line`, or the end marker when k lies behind the line's end, so
// that a rule reading a field the line does not have never sees stale text.
const FieldText& fieldAt(const RouteLine& line, int k);

// Builds a line from the given field texts (at most 40), closed by the end marker.
RouteLine makeRouteLine(std::initializer_list<std::string_view> fields);

// The number of fields before the end marker.
int fieldCount(const RouteLine& line);

// Stores `text` into field k of `line` (1 <= k <= 40), as the rules that
// rewrite signal and sign lines do. A field within the line is replaced, and
// "@" cuts the line there. The field that holds the end marker becomes the
// new last field: the line grows by one and stays closed. A field further
// behind the end marker is not part of the line, and storing there changes
// nothing.
void setField(RouteLine& line, int k, std::string_view text);

// Reads one line of `file` into `line`: the first 255 characters up to CR or
// Ctrl-Z, split at runs of tabs and spaces, each field cut to 15 characters,
// ended by "@" or the end of the line. Fields after the 40th are dropped. At the
// end of the data the line is one empty field and nothing is consumed.
void readRouteLine(RouteLine& line, TextReader& file);

// What readRouteLine had to leave out of one line to make it fit.
struct LineCuts {
  bool lineCut = false;   // the line had more than 255 characters; the rest was dropped
  int fieldsCut = 0;      // fields of more than 15 characters, each cut to its first 15
  int fieldsDropped = 0;  // fields after the 40th, dropped
  friend bool operator==(const LineCuts&, const LineCuts&) = default;
};

// readRouteLine that also tells in `cuts` what it left out, for a reader that
// reports such lines.
void readRouteLine(RouteLine& line, TextReader& file, LineCuts& cuts);

// Appends `line` to `file`: every field followed by one tab, at most 255
// characters, then CR LF.
void writeRouteLine(const RouteLine& line, TextWriter& file);

// The canonical text of `line` as writeRouteLine writes it, without the line end.
std::string routeLineText(const RouteLine& line);

// Text to signed 32-bit integer: leading spaces, an optional sign, decimal
// digits or "$" and hex digits. Anything else, or a value beyond 32 bits, is 0.
std::int32_t integerValue(std::string_view text);

// Like integerValue without the leading spaces, but tells a text that is not a
// whole number in range (returns false) from the value 0.
bool parseWholeNumber(std::string_view text, std::int32_t& value);

// Text to real number: an optional sign, digits, an optional "." with further
// digits, an optional exponent ("E" or "e" and a whole number). Any other text
// is 0. A value too large for a double is infinite.
double realValue(std::string_view text);

// The shortest decimal text of `value`, with "-" before a negative number.
FieldText decimalText(std::int32_t value);

}  // namespace trakmer

#endif  // TRAKMER_ROUTELINE_ROUTE_LINE_H_

#ifndef TRAKMER_ROUTELINE_ROUTE_LINE_H_
#define TRAKMER_ROUTELINE_ROUTE_LINE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace trakmer {

class PlainLine;
class PositionShift;
class TextReader;
class TextWriter;

// Longest line the route format holds in memory, on reading and on writing.
inline constexpr std::size_t kMaxLineLength = 255;

// A short text of at most N characters; storing a longer text keeps its first N.
template <std::size_t N>
class ShortText {
 public:
  static constexpr std::size_t kCapacity = N;

  constexpr ShortText() = default;
  constexpr ShortText(std::string_view text) { assign(text); }  // NOLINT: texts convert freely.

  constexpr void assign(std::string_view text) {
    // The count is kept local: a loop bound read from size_ would be reloaded
    // after every character stored, and this runs for every field read.
    const std::size_t size = text.size() < N ? text.size() : N;
    for (std::size_t i = 0; i < size; ++i) chars_[i] = text[i];
    size_ = static_cast<std::uint8_t>(size);
  }
  // Stores the `size` characters at `text` as assign does, copying a fixed
  // kCapacity bytes instead of looping over them: the line reader stores every
  // field of a line that a rule takes this way. REQUIRES: kCapacity readable
  // bytes at `text`.
  void assignPadded(const char* text, std::size_t size) {
    std::memcpy(chars_.data(), text, N);
    size_ = static_cast<std::uint8_t>(size < N ? size : N);
  }
  // assignPadded for a text of at most N characters, copying N + 1 bytes (one
  // block for a FieldText) and then the size over the last of them: a plain
  // line's fields, which are never longer. REQUIRES: size <= N; N + 1
  // readable bytes at `text`.
  void assignShort(const char* text, std::size_t size) {
    std::memcpy(static_cast<void*>(this), text, N + 1);
    size_ = static_cast<std::uint8_t>(size);
  }
  // Stores the text that `make` writes at the storage it is given (room for N
  // characters) and ends where `make` returns: a text made in place, such as a
  // number's digits, is not copied again, and a block copy of it soon after
  // finds it whole in memory.
  template <typename Make>
  void assignMade(Make make) {
    char* const end = make(chars_.data());
    size_ = static_cast<std::uint8_t>(end - chars_.data());
  }
  constexpr ShortText& operator=(std::string_view text) {
    assign(text);
    return *this;
  }

  // Copies the text to `out` as one block of N + 1 bytes, which is one store
  // for a FieldText: the bytes behind the text's own characters are whatever
  // the text holds there. REQUIRES: room for N + 1 bytes at `out`.
  void copyBlock(char* out) const {
    static_assert(sizeof(ShortText) == N + 1, "the characters, then the size");
    std::memcpy(out, this, N + 1);
  }

  constexpr std::string_view view() const { return {chars_.data(), size_}; }
  std::string str() const { return std::string(view()); }
  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }
  char front() const { return chars_[0]; }

  // Compared here, not through memcmp: the texts compared are a few
  // characters long. The first characters are compared before the sizes: a
  // text is compared with the end marker "@" for every field written, and
  // fields of one character are many, while "@" begins no other field, so a
  // first test of the size would go either way from field to field.
  friend constexpr bool operator==(const ShortText& a, std::string_view b) {
    if (!b.empty() && a.chars_[0] != b[0]) return false;
    if (a.size_ != b.size()) return false;
    for (std::size_t i = 1; i < b.size(); ++i) {
      if (a.chars_[i] != b[i]) return false;
    }
    return true;
  }
  friend constexpr bool operator==(const ShortText& a, const ShortText& b) { return a == b.view(); }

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

// The end marker as a field.
inline constexpr FieldText kEndMarkerField{EndMarker};

// The number of fields before the end marker, counted no further than `last`.
int fieldsUpTo(const RouteLine& line, int last);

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
// setField for a text made beforehand (a setter's table holds them): it is
// stored as one block, which the line's writer then reads back as one.
void setField(RouteLine& line, int k, const FieldText& text);

// A set of fields of a line: bit k for field k.
using FieldMask = std::uint64_t;

// Stores several fields into one line, each as setField would, one after the
// other: the line's fields are counted once, up to the furthest field to be
// stored, not again for every store, as a setter stores four or five fields
// of every signal line. REQUIRES: nothing else changes the line meanwhile.
class FieldStores {
 public:
  // `last` is the furthest field that set() will be given. A text other than
  // the end marker stored behind the line's end adds its field to
  // `notReached`, when given.
  FieldStores(RouteLine& line, int last, FieldMask* notReached = nullptr);
  void set(int k, const FieldText& text);
  void set(int k, std::string_view text);

 private:
  template <typename Text>
  void store(int k, const Text& text);

  RouteLine& line_;
  // The fields before the end marker; when it lies behind field `last`, last.
  int count_;
  FieldMask* notReached_;
};

// Reads one line of `file` into `line`: the first 255 characters up to CR or
// Ctrl-Z, split at runs of tabs and spaces, each field cut to 15 characters,
// ended by "@" or the end of the line. Fields after the 40th are dropped. At the
// end of the data the line is one empty field and nothing is consumed.
void readRouteLine(RouteLine& line, TextReader& file);

// Splits the text of one line into `line` as readRouteLine does.
// REQUIRES: `text` is followed as TextReader::readLineView's text is.
void splitRouteLine(RouteLine& line, std::string_view text);

namespace detail {

// The characters that end a field: the separators, "@" and the CR behind a line.
inline constexpr std::array<bool, 256> kEndsField = [] {
  std::array<bool, 256> ends{};
  ends['\t'] = ends[' '] = ends['@'] = ends['\r'] = true;
  return ends;
}();

inline bool isSeparator(char c) { return c == '\t' || c == ' '; }
inline bool endsField(char c) { return kEndsField[static_cast<unsigned char>(c)]; }

}  // namespace detail

// The fields of one line's text, taken one after the other as readRouteLine
// splits them: at runs of tabs and spaces, up to "@" or the line's end. A field
// comes whole, not yet cut to 15 characters, and there is no limit of 40: the
// caller keeps what fits. There is always a first field, if only an empty one.
class LineFields {
 public:
  // REQUIRES: `text` is followed by a CR and 15 more readable bytes, as
  // TextReader::readLineView promises: every scan stops at the CR, so that
  // no scan needs a count of its own, copyFields reads 8 bytes a step, and a
  // field can be copied as a block of 15.
  explicit LineFields(std::string_view text)
      : next_(text.data()), end_(text.data() + text.size()) {}

  // Takes the next field; false when the line has no more.
  bool next(std::string_view& field) {
    if (done_) return false;
    while (detail::isSeparator(*next_)) ++next_;
    const char* const start = next_;
    while (!detail::endsField(*next_)) ++next_;
    field = {start, static_cast<std::size_t>(next_ - start)};
    done_ = !detail::isSeparator(*next_);
    return true;
  }

  // Writes at most `count` of the fields left at `out` as writeRouteLine
  // writes them, each cut to 15 characters and followed by a tab, and returns
  // the end. A line that no rule changes is copied this way, in one pass from
  // the module's text to the route's buffer. REQUIRES: room at `out` for the
  // fields written and 255 characters more.
  char* copyFields(char* out, int count);

 private:
  // copyFields for fields that already stand as they are written, copied 8
  // bytes a step; false, with nothing taken, for any others.
  bool copyWrittenFields(char*& out, int count);

  const char* next_;
  const char* end_;
  bool done_ = false;
};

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

// Splits the text of one line into `line` field by field as readRouteLine
// does, telling in `cuts` what it left out (but a line cut at 255 characters,
// which only the reader knows): the way of every line that is not plain, and
// what the plain line's way is held to. REQUIRES: `text` is followed as
// TextReader::readLineView's text is.
void splitFieldByField(RouteLine& line, std::string_view text, LineCuts& cuts);

// Appends `line` to `file`: every field followed by one tab, at most 255
// characters, then CR LF.
void writeRouteLine(const RouteLine& line, TextWriter& file);

// The canonical text of `line` as writeRouteLine writes it, without the line end.
std::string routeLineText(const RouteLine& line);

// Builds one route line in writeRouteLine's form straight in the buffer of
// `file`, field by field, so that a line or record needs no RouteLine of its
// own: each field followed by a tab, the whole cut to 255 characters, then CR
// LF. A field "@" closes the line: the fields after it are left out.
// REQUIRES: nothing else is written to the file while a line is built.
class LineFormatter {
 public:
  explicit LineFormatter(TextWriter& file);
  LineFormatter(const LineFormatter&) = delete;
  LineFormatter& operator=(const LineFormatter&) = delete;

  // Appends the first 15 characters of `text` as a field.
  void field(std::string_view text);
  void field(const FieldText& text);
  // Appends the shortest decimal text of `value` as a field.
  void number(std::int32_t value);
  // Appends the module's `position` moved by `shift` to the route's count, as
  // a field. REQUIRES: 8 readable bytes at position.data().
  void position(const PositionShift& shift, std::string_view position);
  // Appends at most `count` of the fields left in `fields`, as they are read.
  void fields(LineFields& fields, int count);
  // Appends the fields of `line` up to its end marker.
  void fields(const RouteLine& line);
  // Appends the first field of the plain `line`, copied as one block of 16 bytes.
  void keyword(const PlainLine& line);
  // Appends the fields of `line` from `from` on, as PlainLine::copyRest writes them.
  void fields(const PlainLine& line, std::size_t from);
  // Ends the line and hands it to the file. Nothing may be appended after it.
  void finish();

  // Room for a line of 41 fields, with a field of the longest line's length
  // written whole before it is cut, and the line end.
  static constexpr std::size_t kRoom = 1024;

 private:
  // True once the line is closed, by `endMarker` or before.
  bool closes(bool endMarker);

  TextWriter& file_;
  char* const start_;  // in the file's buffer, or in stack_ when it has no room
  char* end_;
  bool closed_ = false;
  char stack_[kRoom];
};

// Text to signed 32-bit integer: leading spaces, an optional sign, decimal
// digits or "$" and hex digits. Anything else, or a value beyond 32 bits, is 0.
std::int32_t integerValue(std::string_view text);

// Like integerValue without the leading spaces, but tells a text that is not a
// whole number in range (returns false) from the value 0.
bool parseWholeNumber(std::string_view text, std::int32_t& value);

// True when `text` is a real number as realValue reads one.
bool isRealNumber(std::string_view text);

// What a text that parseWholeNumber gives no value for is: a whole number
// beyond 32 bits, or no whole number at all.
enum class NoWholeNumber { outOfRange, notANumber };

// Why parseWholeNumber gives `text` no value. REQUIRES: it gives none.
NoWholeNumber whyNoWholeNumber(std::string_view text);

// Text to real number: an optional sign, digits, an optional "." with further
// digits, an optional exponent ("E" or "e" and a whole number). Any other text
// is 0. A value too large for a double is infinite.
double realValue(std::string_view text);

// The shortest decimal text of `value`, with "-" before a negative number.
FieldText decimalText(std::int32_t value);

// True when `text` is decimalText(integerValue(text)) already, as nearly every
// number in a module is: then it needs no conversion to a number and back.
// False for some such texts (a negative number, one of ten digits).
bool isDecimalText(std::string_view text);

// Writes decimalText(value) at `out` and returns its end; the bytes up to 11
// characters from `out` may be overwritten. REQUIRES: room for 11 characters.
char* writeDecimal(std::int32_t value, char* out);

}  // namespace trakmer

#endif  // TRAKMER_ROUTELINE_ROUTE_LINE_H_

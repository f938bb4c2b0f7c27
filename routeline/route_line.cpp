#include "routeline/route_line.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "routeline/text_file.h"

namespace trakmer {

namespace {

bool isSeparator(char c) { return c == '\t' || c == ' '; }

// The characters that end a field: the separators and "@".
constexpr std::array<bool, 256> kEndsField = [] {
  std::array<bool, 256> ends{};
  ends['\t'] = ends[' '] = ends['@'] = true;
  return ends;
}();

// Splits the text of one line into fields, as readRouteLine describes, and
// counts what it cuts into `cuts` when there is one.
// REQUIRES: text[size] is "@": it stops both scans at the end of the line, so
// that they need no test of their own for it. It is followed by the readable
// bytes that FieldText::assignPadded needs.
void splitRouteLine(RouteLine& line, const char* text, std::size_t size, LineCuts* cuts) {
  std::size_t i = 0;
  std::size_t stored = 0;
  for (;;) {
    while (isSeparator(text[i])) ++i;
    const std::size_t start = i;
    while (!kEndsField[static_cast<unsigned char>(text[i])]) ++i;
    // Lines of up to 128 fields exist; the ones after the 40th do not fit and are dropped.
    if (stored < kMaxFields) {
      line.entries[stored++].assignPadded(text + start, i - start);
      if (cuts != nullptr && i - start > FieldText::kCapacity) ++cuts->fieldsCut;
    } else if (cuts != nullptr) {
      ++cuts->fieldsDropped;
    }
    if (i == size || text[i] == '@') break;
  }
  line.entries[stored] = EndMarker;
}

void readAndSplit(RouteLine& line, TextReader& file, LineCuts* cuts) {
  char text[kMaxLineLength + 1 + FieldText::kCapacity];
  const std::size_t size = file.readTextLine(text, kMaxLineLength);
  text[size] = '@';
  std::memset(text + size + 1, 0, FieldText::kCapacity);
  splitRouteLine(line, text, size, cuts);
  if (cuts != nullptr) cuts->lineCut = file.lastLineCut();
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

RouteLine makeRouteLine(std::initializer_list<std::string_view> fields) {
  RouteLine line;
  std::size_t k = 0;
  for (std::string_view text : fields) {
    if (k == kMaxFields) break;
    line.entries[k++] = text;
  }
  line.entries[k] = EndMarker;
  return line;
}

int fieldCount(const RouteLine& line) {
  int n = 0;
  while (n < kMaxFields + 1 && !(line.entries[static_cast<std::size_t>(n)] == EndMarker)) ++n;
  return n;
}

const FieldText& fieldAt(const RouteLine& line, int k) {
  static const FieldText kEnd(EndMarker);
  // Field k lies within the line when fields 1 to k are not the end marker;
  // the entries after it need no counting.
  if (k > kMaxFields + 1) return kEnd;
  for (int i = 1; i <= k; ++i) {
    if (line.field(i) == EndMarker) return kEnd;
  }
  return line.field(k);
}

void setField(RouteLine& line, int k, std::string_view text) {
  // Only fields 1 to k tell where k stands; the setters store several fields
  // of every signal line, so the rest of the line is not counted.
  if (k > kMaxFields) return;
  for (int i = 1; i < k; ++i) {
    if (line.field(i) == EndMarker) return;  // k lies behind the end
  }
  const bool onEnd = line.field(k) == EndMarker;
  line.field(k) = text;
  if (onEnd && text != EndMarker) line.field(k + 1) = EndMarker;
}

void readRouteLine(RouteLine& line, TextReader& file) { readAndSplit(line, file, nullptr); }

void readRouteLine(RouteLine& line, TextReader& file, LineCuts& cuts) {
  cuts = LineCuts{};
  readAndSplit(line, file, &cuts);
}

namespace {

// Room for the longest line, its CR LF, and a whole field copied at its end.
constexpr std::size_t kFormatRoom = kMaxLineLength + 2 + FieldText::kCapacity;

// The canonical text of `line` into `text` (kFormatRoom characters), at most
// 255 characters; returns its size. Each field is copied whole, a fixed-size
// copy with no call; what lies behind the field's own text is overwritten next.
std::size_t formatRouteLine(const RouteLine& line, char* text) {
  std::size_t size = 0;
  for (const FieldText& field : line.entries) {
    if (field == EndMarker) break;
    std::memcpy(text + size, field.view().data(), FieldText::kCapacity);
    size += std::min(field.size(), kMaxLineLength - size);
    if (size == kMaxLineLength) return size;
    text[size++] = '\t';
  }
  return size;
}

}  // namespace

std::string routeLineText(const RouteLine& line) {
  char text[kFormatRoom];
  return std::string(text, formatRouteLine(line, text));
}

void writeRouteLine(const RouteLine& line, TextWriter& file) {
  // Formatted straight into the file's buffer when it has room, else on the
  // stack: this runs once for every line of the route.
  char stack[kFormatRoom];
  char* const room = file.room(kFormatRoom);
  char* const text = room != nullptr ? room : stack;
  std::size_t size = formatRouteLine(line, text);
  text[size++] = '\r';
  text[size++] = '\n';
  if (room != nullptr) {
    file.commit(size);
  } else {
    file.write({text, size});
  }
}

bool parseWholeNumber(std::string_view text, std::int32_t& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  }
  if (i == text.size()) return false;
  // One beyond the largest magnitude: -2147483648 fits, +2147483648 does not.
  constexpr std::int64_t kLimit = std::int64_t{1} << 31;
  std::int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const int digit = hexDigit(text[i]);
    if (digit < 0 || digit >= base) return false;
    magnitude = magnitude * base + digit;
    if (magnitude > kLimit) return false;
  }
  if (!negative && magnitude == kLimit) return false;
  value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  return true;
}

std::int32_t integerValue(std::string_view text) {
  // Nearly every value is a position of a few plain digits, which fits 32 bits
  // up to nine digits and needs none of the checks below.
  if (!text.empty() && text.size() <= 9) {
    std::int32_t value = 0;
    std::size_t k = 0;
    for (; k < text.size() && text[k] >= '0' && text[k] <= '9'; ++k) {
      value = value * 10 + (text[k] - '0');
    }
    if (k == text.size()) return value;
  }
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::int32_t value = 0;
  return parseWholeNumber(text.substr(i), value) ? value : 0;
}

namespace {

// Passes over a run of decimal digits from `i`; false when there is none.
bool skipDigits(std::string_view text, std::size_t& i) {
  const std::size_t start = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  return i > start;
}

bool isRealNumber(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  if (!skipDigits(text, i)) return false;
  if (i < text.size() && text[i] == '.' && !skipDigits(text, ++i)) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (!skipDigits(text, i)) return false;
  }
  return i == text.size();
}

}  // namespace

double realValue(std::string_view text) {
  if (!isRealNumber(text)) return 0.0;
  // The syntax is checked above, so the C library only does the arithmetic;
  // the program never sets a locale, so "." is the decimal point.
  const std::string copy(text);
  return std::strtod(copy.c_str(), nullptr);
}

FieldText decimalText(std::int32_t value) {
  char digits[16];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  return FieldText(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

}  // namespace trakmer

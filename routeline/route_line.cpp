#include "routeline/route_line.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "files/text_file.h"
#include "routeline/plain_line.h"
#include "routeline/position_shift.h"

namespace trakmer {

namespace {

// splitFieldByField, with `cuts` when there is one. The scan runs on a local
// pointer: one kept in an object would be reloaded after every field stored,
// since a store of characters may alias it.
void splitInto(RouteLine& line, std::string_view text, LineCuts* cuts) {
  const char* next = text.data();
  std::size_t stored = 0;
  for (;;) {
    while (detail::isSeparator(*next)) ++next;
    const char* const start = next;
    while (!detail::endsField(*next)) ++next;
    const auto size = static_cast<std::size_t>(next - start);
    // Lines of up to 128 fields exist; the ones after the 40th do not fit and are dropped.
    if (stored < kMaxFields) {
      line.entries[stored++].assignPadded(start, size);
      if (cuts != nullptr && size > FieldText::kCapacity) ++cuts->fieldsCut;
    } else if (cuts != nullptr) {
      ++cuts->fieldsDropped;
    }
    if (!detail::isSeparator(*next)) break;
  }
  line.entries[stored] = EndMarker;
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

int fieldCount(const RouteLine& line) { return fieldsUpTo(line, kMaxFields + 1); }

int fieldsUpTo(const RouteLine& line, int last) {
  const int counted = std::min(last, kMaxFields + 1);
  int fields = 0;
  while (fields < counted && !(line.field(fields + 1) == EndMarker)) ++fields;
  return fields;
}

const FieldText& fieldAt(const RouteLine& line, int k) {
  // Field k lies within the line when fields 1 to k are not the end marker;
  // the entries after it need no counting.
  if (k > kMaxFields + 1 || fieldsUpTo(line, k) < k) return kEndMarkerField;
  return line.field(k);
}

void setField(RouteLine& line, int k, std::string_view text) { FieldStores(line, k).set(k, text); }

void setField(RouteLine& line, int k, const FieldText& text) { FieldStores(line, k).set(k, text); }

FieldStores::FieldStores(RouteLine& line, int last, FieldMask* notReached)
    : line_(line), count_(fieldsUpTo(line, last)), notReached_(notReached) {}

void FieldStores::set(int k, const FieldText& text) { store(k, text); }

void FieldStores::set(int k, std::string_view text) { store(k, text); }

template <typename Text>
void FieldStores::store(int k, const Text& text) {
  // Field k lies within the line, or on its end marker, or behind it.
  if (k > kMaxFields || k > count_ + 1) {
    if (notReached_ != nullptr && !(text == EndMarker)) *notReached_ |= FieldMask{1} << k;
    return;
  }
  line_.field(k) = text;
  if (line_.field(k) == EndMarker) {
    count_ = k - 1;  // the line ends before k now
  } else if (k == count_ + 1) {
    line_.field(k + 1) = EndMarker;  // the line grew by field k
    count_ = k;
  }
}

void splitRouteLine(RouteLine& line, std::string_view text) {
  // A plain line, as nearly every one is, is split from its separators' mask.
  PlainLine plain;
  if (plain.take(text)) {
    plain.splitInto(line);
  } else {
    splitInto(line, text, nullptr);
  }
}

void readRouteLine(RouteLine& line, TextReader& file) {
  splitRouteLine(line, file.readLineView(kMaxLineLength));
}

void splitFieldByField(RouteLine& line, std::string_view text, LineCuts& cuts) {
  cuts = LineCuts{};
  splitInto(line, text, &cuts);
}

void readRouteLine(RouteLine& line, TextReader& file, LineCuts& cuts) {
  const std::string_view text = file.readLineView(kMaxLineLength);
  // A plain line has nothing to cut.
  PlainLine plain;
  if (plain.take(text)) {
    cuts = LineCuts{};
    plain.splitInto(line);
    return;
  }
  splitFieldByField(line, text, cuts);
  cuts.lineCut = file.lastLineCut();
}

namespace {

constexpr std::uint64_t kLowBits = 0x0101010101010101;
constexpr std::uint64_t kHighBits = 0x8080808080808080;

// The high bit of each byte of `word` that is `c`, and no other bit.
std::uint64_t bytesEqual(std::uint64_t word, char c) {
  const std::uint64_t x = word ^ (kLowBits * static_cast<unsigned char>(c));
  // A byte of x is zero exactly when neither its low seven bits nor its high bit are set.
  return ~(((x & ~kHighBits) + ~kHighBits) | x) & kHighBits;
}

// The word tests take the first byte of a word as its lowest.
static_assert(std::endian::native == std::endian::little);

std::uint64_t loadWord(const char* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

}  // namespace

bool LineFields::copyWrittenFields(char*& out, int count) {
  // Module authors write most lines as the route has them: one tab before
  // each field, no spaces, short fields. Such a rest of a line is copied as
  // it is, 8 bytes a step, while each step checks its bytes: no space or "@",
  // no tab right after a tab (an empty field), and a tab in every whole step,
  // so that no field runs to 16 characters (a field of 8 to 15 may fail this
  // and take the slow way). The bytes a step copies past the end are
  // overwritten by whatever follows.
  if (done_ || *next_ != '\t') return false;
  const char* const fields = next_ + 1;
  const auto size = static_cast<std::size_t>(end_ - fields);
  // Fields of one character or more, one tab apart, are at most size / 2 + 1.
  if (count < 1 || size > 2 * static_cast<std::size_t>(count - 1)) return false;
  std::uint64_t afterTab = 0x80;  // the first byte follows the tab before the fields
  for (std::size_t at = 0; at < size; at += 8) {
    const std::uint64_t word = loadWord(fields + at);
    std::memcpy(out + at, &word, sizeof word);
    const bool whole = size - at >= 8;
    const std::uint64_t inLine =
        whole ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * (size - at))) - 1;
    const std::uint64_t tab = bytesEqual(word, '\t') & inLine;
    const std::uint64_t other = (bytesEqual(word, ' ') | bytesEqual(word, '@')) & inLine;
    if (other != 0 || (tab & (tab << 8 | afterTab)) != 0 || (whole && tab == 0)) return false;
    afterTab = tab >> 56;
  }
  out += size;
  *out++ = '\t';
  next_ = end_;
  done_ = true;
  return true;
}

char* LineFields::copyFields(char* out, int count) {
  if (copyWrittenFields(out, count)) return out;
  // One pass that copies while it scans: every character is stored as it is
  // passed, and a field that turns out longer than 15 is cut back afterwards.
  // The scan runs on a local pointer: a member would be reloaded after every
  // character stored, since a char store may alias it.
  const char* next = next_;
  bool done = done_;
  for (; count > 0 && !done; --count) {
    while (detail::isSeparator(*next)) ++next;
    char* const start = out;
    while (!detail::endsField(*next)) *out++ = *next++;
    if (out - start > static_cast<std::ptrdiff_t>(FieldText::kCapacity)) {
      out = start + FieldText::kCapacity;
    }
    *out++ = '\t';
    done = !detail::isSeparator(*next);
  }
  next_ = next;
  done_ = done;
  return out;
}

LineFormatter::LineFormatter(TextWriter& file)
    : file_(file),
      start_([&] {
        char* const room = file.room(kRoom);
        return room != nullptr ? room : stack_;
      }()),
      end_(start_) {}

bool LineFormatter::closes(bool endMarker) {
  closed_ = closed_ || endMarker;
  return closed_;
}

// The methods work on a copy of end_ and store it once: the member would be
// stored and loaded again around every character stored, since a char store
// may alias it.

void LineFormatter::field(std::string_view text) {
  if (closes(text == EndMarker)) return;
  const std::size_t size = std::min(text.size(), FieldText::kCapacity);
  char* end = end_;
  std::memcpy(end, text.data(), size);
  end += size;
  *end++ = '\t';
  end_ = end;
}

void LineFormatter::field(const FieldText& text) {
  if (closes(text == EndMarker)) return;
  // The whole fixed-size text is copied, a copy with no call; what lies
  // behind the field's own characters is overwritten next.
  char* end = end_;
  text.copyBlock(end);
  end += text.size();
  *end++ = '\t';
  end_ = end;
}

void LineFormatter::number(std::int32_t value) {
  if (closed_) return;
  char* const end = writeDecimal(value, end_);
  *end = '\t';
  end_ = end + 1;
}

void LineFormatter::position(const PositionShift& shift, std::string_view position) {
  if (closed_) return;
  char* const end = shift.write(position, end_);
  *end = '\t';
  end_ = end + 1;
}

void LineFormatter::fields(LineFields& fields, int count) {
  if (!closed_) end_ = fields.copyFields(end_, count);
}

void LineFormatter::keyword(const PlainLine& line) {
  if (closed_) return;
  // A plain line's fields are 15 characters at most, with 16 readable bytes behind each.
  char* const end = end_;
  std::memcpy(end, line.text().data(), FieldText::kCapacity + 1);
  const std::size_t size = line.keyword().size();
  end[size] = '\t';
  end_ = end + size + 1;
}

void LineFormatter::fields(const PlainLine& line, std::size_t from) {
  if (!closed_) end_ = line.copyRest(from, end_);
}

void LineFormatter::finish() {
  // Each field was written whole, so the line's first 255 characters are what
  // a writer that counted each field against the limit would have kept.
  char* const start = start_;
  std::size_t size = std::min(static_cast<std::size_t>(end_ - start), kMaxLineLength);
  start[size] = '\r';
  start[size + 1] = '\n';
  size += 2;
  if (start != stack_) {
    file_.commit(size);
  } else {
    file_.write({start, size});
  }
}

void LineFormatter::fields(const RouteLine& line) {
  if (closed_) return;
  char* end = end_;
  for (const FieldText& field : line.entries) {
    if (field == EndMarker) break;
    // As field() does, with the end marker already told apart.
    field.copyBlock(end);
    end += field.size();
    *end++ = '\t';
  }
  end_ = end;
}

std::string routeLineText(const RouteLine& line) {
  std::string text;
  TextWriter writer(&text);
  LineFormatter out(writer);
  out.fields(line);
  out.finish();
  text.resize(text.size() - 2);  // the line end
  return text;
}

void writeRouteLine(const RouteLine& line, TextWriter& file) {
  LineFormatter out(file);
  out.fields(line);
  out.finish();
}

namespace {

// The value of `text` when it is one to nine plain digits, as nearly every
// number is (a position): such a number fits 32 bits and needs no other test.
bool plainDigitsValue(std::string_view text, std::int32_t& value) {
  if (text.empty() || text.size() > 9) return false;
  std::int32_t sum = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    sum = sum * 10 + (c - '0');
  }
  value = sum;
  return true;
}

}  // namespace

bool parseWholeNumber(std::string_view text, std::int32_t& value) {
  if (plainDigitsValue(text, value)) return true;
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

NoWholeNumber whyNoWholeNumber(std::string_view text) {
  // Only too many digits, of the base that the text gives, put a number out of range.
  const std::size_t sign = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  const bool hex = text.size() > sign && text[sign] == '$';
  const std::string_view digits = text.substr(sign + (hex ? 1 : 0));
  const bool allDigits = !digits.empty() && std::all_of(digits.begin(), digits.end(), [&](char c) {
    const int digit = hexDigit(c);
    return digit >= 0 && digit < (hex ? 16 : 10);
  });
  return allDigits ? NoWholeNumber::outOfRange : NoWholeNumber::notANumber;
}

std::int32_t integerValue(std::string_view text) {
  std::int32_t value = 0;
  if (plainDigitsValue(text, value)) return value;
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  return parseWholeNumber(text.substr(i), value) ? value : 0;
}

namespace {

// Passes over a run of decimal digits from `i`; false when there is none.
bool skipDigits(std::string_view text, std::size_t& i) {
  const std::size_t start = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  return i > start;
}

}  // namespace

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

double realValue(std::string_view text) {
  if (!isRealNumber(text)) return 0.0;
  // The syntax is checked above, so the C library only does the arithmetic;
  // the program never sets a locale, so "." is the decimal point.
  const std::string copy(text);
  return std::strtod(copy.c_str(), nullptr);
}

bool isDecimalText(std::string_view text) {
  // Up to nine digits always fit 32 bits; a leading 0 belongs to "0" alone.
  if (text.empty() || text.size() > 9 || (text[0] == '0' && text.size() > 1)) return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

FieldText decimalText(std::int32_t value) {
  FieldText text;
  text.assignMade([value](char* out) { return writeDecimal(value, out); });
  return text;
}

namespace {

// The eight digits of `value` (below 10^8), leading zeros included, as eight
// characters with the first in the lowest byte. Each step splits every number
// of its lanes in two with one multiplication: the value into two numbers
// below 10^4 in 32-bit lanes, those into four pairs in 16-bit lanes, the pairs
// into digits. The multipliers divide exactly below each lane's bound.
std::uint64_t eightDigits(std::uint32_t value) {
  const std::uint64_t high = value / 10000;
  const std::uint64_t fours = high | (value - high * 10000) << 32;
  const std::uint64_t hundreds = (fours * 10486 >> 20) & 0x0000007F0000007F;  // each / 100
  const std::uint64_t pairs = hundreds | (fours - hundreds * 100) << 16;
  const std::uint64_t tens = (pairs * 103 >> 10) & 0x000F000F000F000F;  // each / 10
  return (tens | (pairs - tens * 10) << 8) + 0x3030303030303030;
}

}  // namespace

char* writeDecimal(std::int32_t value, char* out) {
  // A position is formatted on nearly every line: its digits are made all at
  // once and stored as one word, after the one or two above the last eight.
  std::uint32_t magnitude = static_cast<std::uint32_t>(value);
  if (value < 0) {
    *out++ = '-';
    magnitude = 0u - magnitude;
  }
  constexpr std::uint32_t kTenToEight = 100000000;
  if (magnitude >= kTenToEight) {
    const std::uint32_t top = magnitude / kTenToEight;
    if (top >= 10) *out++ = static_cast<char>('0' + top / 10);
    *out++ = static_cast<char>('0' + top % 10);
    const std::uint64_t chars = eightDigits(magnitude - top * kTenToEight);
    std::memcpy(out, &chars, sizeof chars);
    return out + 8;
  }
  // The count of digits from the count of bits: about 1233 / 4096 of a decimal
  // digit per bit, one too many below the power of ten it lands on. `| 1`
  // gives 0 the one digit it has and changes no other count.
  static constexpr std::uint32_t kPowersOfTen[] = {1,      10,      100,      1000,       10000,
                                                   100000, 1000000, 10000000, kTenToEight};
  const std::uint32_t odd = magnitude | 1;
  const auto estimate = static_cast<std::size_t>((std::bit_width(odd) * 1233) >> 12);
  const int digits = static_cast<int>(estimate) + 1 - int{odd < kPowersOfTen[estimate]};
  // The leading zeros are the low bytes: shifted out.
  const std::uint64_t chars = eightDigits(magnitude) >> (8 * (8 - digits));
  std::memcpy(out, &chars, sizeof chars);
  return out + digits;
}

}  // namespace trakmer

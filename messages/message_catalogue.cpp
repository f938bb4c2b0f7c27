/*
 * Looks up translations in the bytes of a compiled catalogue and picks plural forms by evaluating
 * the rule in its header. The constructor checks the header and the room for both tables before it
 * stores the count, so bytes it refuses leave a count of 0 and each lookup ends without reading
 * them. A lookup searches the sorted ids by halving, then cuts one NUL-separated part out of the
 * translation at the same index. What it returns is a view into the catalogue's bytes.
 */
#include "messages/message_catalogue.h"

#include <cctype>

namespace trakmer {

namespace {

constexpr std::uint32_t kMagic = 0x950412DE;
// The same four bytes in reverse. The first word is read as little-endian, so a big-endian
// catalogue shows this value.
constexpr std::uint32_t kSwappedMagic = 0xDE120495;
constexpr std::size_t kHeaderSize = 28;

// Reads a plural rule and evaluates it for one n, by recursive descent in
// the precedence of C.
class PluralRule {
 public:
  PluralRule(std::string_view text, std::uint64_t n) : text_(text), n_(n) {}

  // The value of the whole rule; false when it cannot be read.
  bool evaluate(std::uint64_t& value) {
    // `value` is set even for a broken rule, so the result has to be checked before it is used.
    // Text left over also breaks a rule: "n != 1 1" stops before the last 1.
    value = conditional();
    skipBlanks();
    return ok_ && at_ == text_.size();
  }

 private:
  // Both branches are read whatever the condition gives, since reading is what moves at_ forward.
  // The last branch is a conditional again, so chains group to the right: "n==1 ? 0 : n==2 ? 1 :
  // 2" with n = 2 passes over the 0 and gives 1.
  std::uint64_t conditional() {
    const std::uint64_t condition = logicalOr();
    if (!take("?")) return condition;
    const std::uint64_t then = conditional();
    if (!take(":")) ok_ = false;
    const std::uint64_t otherwise = conditional();
    return condition != 0 ? then : otherwise;
  }
  // The right operand must be read even where the left one settles the result, or at_ would stop
  // in front of it; hence | and not a short-circuiting operator. A joined result is 0 or 1, while
  // a lone operand keeps its value.
  std::uint64_t logicalOr() {
    std::uint64_t value = logicalAnd();
    while (take("||")) value = (logicalAnd() != 0) | (value != 0);
    return value;
  }
  std::uint64_t logicalAnd() {
    std::uint64_t value = equality();
    while (take("&&")) value = (equality() != 0) & (value != 0);
    return value;
  }
  std::uint64_t equality() {
    std::uint64_t value = relation();
    for (;;) {
      if (take("==")) {
        value = value == relation();
      } else if (take("!=")) {
        value = value != relation();
      } else {
        return value;
      }
    }
  }
  // Comparisons group to the left, as in C: "3 > 2 > 1" becomes 1 > 1, which is 0.
  std::uint64_t relation() {
    std::uint64_t value = sum();
    for (;;) {
      if (take("<=")) {
        value = value <= sum();
      } else if (take(">=")) {
        value = value >= sum();
      } else if (take("<")) {
        value = value < sum();
      } else if (take(">")) {
        value = value > sum();
      } else {
        return value;
      }
    }
  }
  // The arithmetic is unsigned and wraps: "n - 2" for n = 1 is the largest 64-bit value, not -1.
  std::uint64_t sum() {
    std::uint64_t value = product();
    for (;;) {
      if (take("+")) {
        value += product();
      } else if (take("-")) {
        value -= product();
      } else {
        return value;
      }
    }
  }
  std::uint64_t product() {
    std::uint64_t value = unary();
    for (;;) {
      if (take("*")) {
        value *= unary();
      } else if (take("/")) {
        // A zero divisor gives 0 here and for %, because a division by zero would be undefined.
        const std::uint64_t by = unary();
        value = by != 0 ? value / by : 0;
      } else if (take("%")) {
        const std::uint64_t by = unary();
        value = by != 0 ? value % by : 0;
      } else {
        return value;
      }
    }
  }
  // "!" applies to the next unary alone, so "!(n % 3) + 1" negates just the parenthesis.
  std::uint64_t unary() {
    if (take("!")) return unary() == 0;
    if (take("(")) {
      const std::uint64_t value = conditional();
      if (!take(")")) ok_ = false;
      return value;
    }
    if (take("n")) return n_;
    skipBlanks();
    if (at_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[at_]))) {
      // at_ stays where it is on an unexpected character. The loops above go on only after taking
      // an operator, so reading still comes to an end.
      ok_ = false;
      return 0;
    }
    std::uint64_t value = 0;
    while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_])))
      value = value * 10 + static_cast<std::uint64_t>(text_[at_++] - '0');
    return value;
  }

  // Takes `token` where it comes next. "<" is not taken from "<=", nor "!" from "!=".
  bool take(std::string_view token) {
    skipBlanks();
    if (text_.substr(at_, token.size()) != token) return false;
    const char next = at_ + token.size() < text_.size() ? text_[at_ + token.size()] : '\0';
    if ((token == "<" || token == ">" || token == "!") && next == '=') return false;
    at_ += token.size();
    return true;
  }
  void skipBlanks() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }

  std::string_view text_;
  std::uint64_t n_;
  std::size_t at_ = 0;
  // Once false it stays false, so a later part that reads well cannot hide an earlier error.
  bool ok_ = true;
};

// The id part that the ids are sorted by: the singular of a plural message.
std::string_view singular(std::string_view id) { return id.substr(0, id.find('\0')); }

// The rule of "plural=" in the header's Plural-Forms line, without its ";".
std::string pluralRuleOf(std::string_view header) {
  const std::size_t line = header.find("Plural-Forms:");
  if (line == std::string_view::npos) return "";
  // "nplurals=3" does not match, as an "s" stands before its "=". The 7 below is the length of
  // "plural=".
  const std::size_t start = header.find("plural=", line);
  if (start == std::string_view::npos) return "";
  std::string_view rule = header.substr(start + 7);
  // The header's next line must be cut off, and the ";" after it, because evaluate() rejects text
  // after the rule.
  rule = rule.substr(0, rule.find('\n'));
  while (!rule.empty() && (rule.back() == ';' || rule.back() == ' ')) rule.remove_suffix(1);
  return std::string(rule);
}

}  // namespace

std::uint64_t pluralForm(std::string_view rule, std::uint64_t n) {
  std::uint64_t value = 0;
  return PluralRule(rule, n).evaluate(value) ? value : 0;
}

MessageCatalogue::MessageCatalogue(std::string_view bytes) : bytes_(bytes) {
  if (bytes_.size() < kHeaderSize) return;
  const std::uint32_t magic = word(0);
  if (magic != kMagic && magic != kSwappedMagic) return;
  // Has to be set before the next words are read, since word() picks the byte order by it.
  swapped_ = magic == kSwappedMagic;
  const std::size_t count = word(8);
  const std::size_t ids = word(12);
  const std::size_t translations = word(16);
  // Each table holds a length and an offset for every message.
  if (ids > bytes_.size() || translations > bytes_.size() || count > (bytes_.size() - ids) / 8 ||
      count > (bytes_.size() - translations) / 8)
    return;
  // find() depends on these three fields, so they are set before the header is looked up under the
  // empty id. Without a header the rule stays empty, and pluralForm() then gives form 0 for every
  // number.
  count_ = count;
  ids_ = ids;
  translations_ = translations;
  if (const auto header = find("")) pluralRule_ = pluralRuleOf(*header);
}

// Does not check `offset`: the caller must leave four bytes after it, which the constructor's
// checks ensure for the header and both tables. The bytes DE 12 04 95 give 0x950412DE when not
// swapped.
std::uint32_t MessageCatalogue::word(std::size_t offset) const {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) {
    const auto byte = static_cast<unsigned char>(bytes_[offset + static_cast<std::size_t>(i)]);
    // The byte order of the machine that made it: x86 and ARM alike are little-endian.
    value |= std::uint32_t{byte} << (swapped_ ? 24 - 8 * i : 8 * i);
  }
  return value;
}

std::string_view MessageCatalogue::stringAt(std::size_t table, std::size_t index) const {
  const std::size_t length = word(table + 8 * index);
  const std::size_t offset = word(table + 8 * index + 4);
  // Subtracting, not adding, keeps the test from overflowing where size_t has 32 bits. A string
  // outside the bytes becomes empty, which the lookups treat as no translation.
  if (offset > bytes_.size() || length > bytes_.size() - offset) return {};
  return bytes_.substr(offset, length);
}

std::string_view MessageCatalogue::idAt(std::size_t index) const { return stringAt(ids_, index); }

std::string_view MessageCatalogue::translationAt(std::size_t index) const {
  return stringAt(translations_, index);
}

// Needs ids sorted by their bytes. Only the singular is compared, so a plural message is found
// without its plural id.
std::optional<std::size_t> MessageCatalogue::indexOf(std::string_view id) const {
  std::size_t low = 0;
  std::size_t high = count_;
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    const int order = singular(idAt(middle)).compare(id);
    if (order == 0) return middle;
    if (order < 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return std::nullopt;
}

std::optional<std::string_view> MessageCatalogue::find(std::string_view id) const {
  const auto index = indexOf(id);
  if (!index) return std::nullopt;
  const std::string_view translation = translationAt(*index);
  // A plural message asked for as a plain one gives its first form.
  const std::string_view first = translation.substr(0, translation.find('\0'));
  if (first.empty()) return std::nullopt;
  return first;
}

std::optional<std::string_view> MessageCatalogue::findPlural(std::string_view one,
                                                             std::uint64_t n) const {
  const auto index = indexOf(one);
  if (!index) return std::nullopt;
  std::string_view forms = translationAt(*index);
  std::uint64_t form = pluralForm(pluralRule_, n);
  // Each turn drops one form and its NUL. For form 1 of "%d plik", "%d pliki", "%d plik\xC3\xB3w"
  // one turn leaves "%d pliki" in front.
  for (; form > 0; --form) {
    const std::size_t end = forms.find('\0');
    if (end == std::string_view::npos) return std::nullopt;  // fewer forms than the rule names
    forms.remove_prefix(end + 1);
  }
  const std::string_view chosen = forms.substr(0, forms.find('\0'));
  if (chosen.empty()) return std::nullopt;
  return chosen;
}

}  // namespace trakmer

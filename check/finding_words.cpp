/*
 * Builds the phrases that findings share: speeds, field numbers, quoted alternatives and how a
 * mistyped keyword resembles a known one. Sets are walked from the lowest bit up, so the words
 * come in ascending order, and the joining words are messages, which a translation can replace.
 */
#include "check/finding_words.h"

#include "check/compiler_style.h"
#include "console/diagnostics.h"
#include "messages/translation.h"
#include "pack/name_likeness.h"
#include "rules/random.h"

namespace trakmer {

namespace {

// "\"a\"", "\"a\" or \"b\"", "\"a\", \"b\" or \"c\"": texts quoted, the last after "or".
std::string quotedOr(const std::vector<std::string_view>& texts) {
  std::vector<std::string> each;
  for (const std::string_view text : texts) each.push_back(quoted(text));
  return joinedWith(each, msg("%s or %s"));
}

}  // namespace

std::string speedsOf(const std::bitset<256>& classes) {
  std::vector<std::string> speeds;
  for (std::size_t c = 0; c < classes.size(); ++c) {
    if (!classes[c]) continue;
    speeds.push_back(c == 0 ? tr("a stop")
                            : std::to_string(speedKmh(static_cast<SpeedClass>(c))) + " km/h");
  }
  return listed(speeds);
}

std::string whereItShows(const std::bitset<256>& classes) {
  // The leading space lets a caller append the result directly; with no class set nothing is
  // added.
  return classes.any() ? " " + tr("where it shows %s", speedsOf(classes)) : "";
}

std::string joinedWith(const std::vector<std::string>& items, std::string_view last) {
  if (items.size() < 2) return listed(items);
  // All items but the last form the first argument: 1, 2, 3 with "%s and %s" gives "1, 2 and 3".
  return tr(last, listed(std::vector<std::string>(items.begin(), items.end() - 1)), items.back());
}

std::string fieldsOf(FieldMask fields) {
  std::vector<std::string> numbers;
  for (int k = 1; k <= kMaxFields; ++k) {
    // Bit k stands for field k and bit 0 is not read: mask 10, bits 1 and 3, gives "fields 1 and
    // 3".
    if ((fields >> k) & 1) numbers.push_back(std::to_string(k));
  }
  const std::string joined = joinedWith(numbers, msg("%s and %s"));
  return numbers.size() == 1 ? tr("field %s", joined) : tr("fields %s", joined);
}

std::string likeness(const KeywordTypo& typo, std::string_view text) {
  if (typo.onlyCase) return tr("differs from %s only in letter case", quoted(typo.meant.front()));
  std::vector<std::string_view> changed;
  for (std::string_view keyword : typo.meant) {
    if (oneCharacterApart(text, keyword)) changed.push_back(keyword);
  }
  // A swap is concluded, not tested: it is what remains when neither letter case nor one character
  // explains the likeness. Another kind of likeness would need its own branch before this one.
  if (changed.empty())
    return tr("is %s with two neighbouring characters swapped", quotedOr(typo.meant));
  return tr("is one character from %s", quotedOr(changed));
}

}  // namespace trakmer

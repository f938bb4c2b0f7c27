#include "check/keyword_typos.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "modules/line_rules.h"
#include "modules/module_copier.h"
#include "pack/name_likeness.h"
#include "platform/letter_case.h"
#include "rules/route_codes.h"

namespace trakmer {

namespace {

// Every keyword that the generator takes a line by: those of the rules, those
// of the header and the block end.
constexpr auto kMeantKeywords = [] {
  std::array<std::string_view, std::size(kKeywordRules) + 4> all{};
  std::size_t i = 0;
  for (const KeywordRule& rule : kKeywordRules) all[i++] = rule.keyword;
  all[i++] = kLengthKeyword;
  all[i++] = kStationKeywords[0];
  all[i++] = kStationKeywords[1];
  all[i++] = kBlockEnd;
  return all;
}();

// Texts that lie one edit from a keyword but that a route holds on purpose:
// the sign line, and a comment whose first field is "//" or "//" with one
// more character ("///", "//a"), which "//*" is not: that begins a directive.
bool heldOnPurpose(std::string_view text) {
  if (text == kSignLineKeyword) return true;
  return text.starts_with("//") && (text.size() == 2 || (text.size() == 3 && text[2] != '*'));
}

}  // namespace

KeywordTypo keywordTypo(std::string_view text) {
  KeywordTypo typo;
  if (heldOnPurpose(text) ||
      std::find(kMeantKeywords.begin(), kMeantKeywords.end(), text) != kMeantKeywords.end())
    return typo;
  for (std::string_view keyword : kMeantKeywords) {
    if (sameIgnoringCase(text, keyword)) {
      typo.meant = {keyword};
      typo.onlyCase = true;
      return typo;
    }
  }
  for (std::string_view keyword : kMeantKeywords) {
    if (oneEditApart(text, keyword)) typo.meant.push_back(keyword);
  }
  return typo;
}

}  // namespace trakmer

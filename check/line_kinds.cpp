/*
 * Sorts lines by the kind of rule their keyword has, with the sign line as the one keyword told by
 * its text.
 */
#include "check/line_kinds.h"

#include "modules/line_rules.h"
#include "rules/route_codes.h"

namespace trakmer {

bool isSignalOrSign(const FieldText& keyword) {
  return isSignalOrSign(keyword, ruleOfKeyword(keyword.view()));
}

bool isSignalOrSign(const FieldText& keyword, std::size_t rule) {
  // Tested first, so the sign line counts whatever `rule` is.
  if (keyword == kSignLineKeyword) return true;
  return rule != kNoRule && kKeywordRules[rule].kind == RuleKind::signal;
}

bool steersTheLineBelow(std::size_t rule) {
  return rule != kNoRule && (kKeywordRules[rule].kind == RuleKind::fetching ||
                             kKeywordRules[rule].kind == RuleKind::limitSign);
}

}  // namespace trakmer

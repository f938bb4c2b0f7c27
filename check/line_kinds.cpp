#include "check/line_kinds.h"

#include "modules/line_rules.h"
#include "rules/route_codes.h"

namespace trakmer {

bool isSignalOrSign(const FieldText& keyword) {
  if (keyword == kSignLineKeyword) return true;
  const std::size_t rule = ruleOfKeyword(keyword.view());
  return rule != kNoRule && kKeywordRules[rule].kind == RuleKind::signal;
}

bool steersTheLineBelow(std::size_t rule) {
  return rule != kNoRule && (kKeywordRules[rule].kind == RuleKind::fetching ||
                             kKeywordRules[rule].kind == RuleKind::limitSign);
}

}  // namespace trakmer

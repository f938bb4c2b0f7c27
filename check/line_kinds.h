#ifndef TRAKMER_CHECK_LINE_KINDS_H_
#define TRAKMER_CHECK_LINE_KINDS_H_

// What the keyword of a line makes of it, as the findings about it ask.

#include <cstddef>

#include "routeline/route_line.h"

namespace trakmer {

// True for the keyword of a line that a route holds as a signal or a sign:
// those of the signal rules and the sign line.
bool isSignalOrSign(const FieldText& keyword);
// The same, for a keyword whose rule is `rule` (ruleOfKeyword of it).
bool isSignalOrSign(const FieldText& keyword, std::size_t rule);

// True for a directive whose rule takes the line below it: `rule` is an index
// in kKeywordRules, or kNoRule.
bool steersTheLineBelow(std::size_t rule);

}  // namespace trakmer

#endif  // TRAKMER_CHECK_LINE_KINDS_H_

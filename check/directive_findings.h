#ifndef TRAKMER_CHECK_DIRECTIVE_FINDINGS_H_
#define TRAKMER_CHECK_DIRECTIVE_FINDINGS_H_

// The findings about directives, whose rules take the line below them: one
// with no line below, and a line below that its rule cannot use.

#include <vector>

#include "check/module_finding.h"
#include "check/rule_walks.h"
#include "check/text_check.h"

namespace trakmer {

// The finding about the directive on line `number`, seen as `line`, whose
// rule found no line left in the module. REQUIRES: line.endsModule, and its
// own rule is a directive's.
void reportDirectiveAtEnd(LineNumber number, const SeenLine& line, FindingList& findings);

// The findings about the line `number`, seen as `line`, that a directive's
// rule takes, when it is no line that rule can use: an empty line, a comment
// or directive, a line that is no signal or sign (with the line that was
// likely meant, from `steered`), a signal or sign that the rule shows nothing
// on. True when there is one. REQUIRES: line.takenByDirective().
bool reportUnusableTarget(LineNumber number, const SeenLine& line,
                          const std::vector<SteeredLine>& steered, FindingList& findings);

}  // namespace trakmer

#endif  // TRAKMER_CHECK_DIRECTIVE_FINDINGS_H_

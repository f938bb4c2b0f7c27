#ifndef TRAKMER_CHECK_WRITTEN_LINE_FINDINGS_H_
#define TRAKMER_CHECK_WRITTEN_LINE_FINDINGS_H_

// The findings about what the rules write into a line that they take: a rule
// that applies to it after the first, texts that lie behind its end.

#include "check/module_finding.h"
#include "check/rule_walks.h"

namespace trakmer {

// A finding for each rule that ran on the line `number`, seen as `line`,
// after the first rule of its call (its own, or a directive's above it).
void reportLaterRules(LineNumber number, const SeenLine& line, FindingList& findings);

// The finding, and the note that says how to mend it, about texts that the
// rule showing the line `number`, seen as `line`, stores behind its end.
void reportFieldsNotWritten(LineNumber number, const SeenLine& line, FindingList& findings);

}  // namespace trakmer

#endif  // TRAKMER_CHECK_WRITTEN_LINE_FINDINGS_H_

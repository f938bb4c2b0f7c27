#ifndef TRAKMER_CHECK_BLOCK_FINDINGS_H_
#define TRAKMER_CHECK_BLOCK_FINDINGS_H_

// The findings about chance blocks that the walks through the rules give:
// what a block's drop takes with it. Those of a block's text (its chance, a
// block inside a block) are the text check's.

#include "check/module_finding.h"
#include "check/rule_walks.h"

namespace trakmer {

// The finding about the chance block of line `number`, seen as `line`, whose
// drop found no "//**" and took the rest of the module. REQUIRES:
// line.endsModule, and its own rule is the chance block's.
void reportUnclosedBlock(LineNumber number, const SeenLine& line, FindingList& findings);

// The findings about the blocks that, kept in one walk and dropped in
// another, hold an odd number of zone lines before the line where a drop of
// them ends: kept or dropped, they leave the zones after them otherwise.
void reportBlocksThatShiftZones(const RuleWalks& seen, FindingList& findings);

}  // namespace trakmer

#endif  // TRAKMER_CHECK_BLOCK_FINDINGS_H_

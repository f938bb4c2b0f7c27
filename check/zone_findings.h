#ifndef TRAKMER_CHECK_ZONE_FINDINGS_H_
#define TRAKMER_CHECK_ZONE_FINDINGS_H_

// The findings about limit zones that the walks through the rules give: the
// limit that a zone line opens a zone with, and the zones a module leaves open.

#include "check/module_finding.h"
#include "check/rule_walks.h"

namespace trakmer {

// The findings about the zone line `number`, seen as `line`: a speed in its
// field 5 that stops the run where it opens a zone, and a limit taken from
// field 5 that is likely not what its author meant. None for another line.
void reportZoneLine(LineNumber number, const SeenLine& line, FindingList& findings);

// The findings about the zone lines that leave a limit zone open at the
// module's end in some walk, and what that does to a route of a module used
// as `use` says.
void reportZonesLeftOpen(const RuleWalks& seen, const ModuleUse& use, FindingList& findings);

}  // namespace trakmer

#endif  // TRAKMER_CHECK_ZONE_FINDINGS_H_

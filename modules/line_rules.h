#ifndef TRAKMER_MODULES_LINE_RULES_H_
#define TRAKMER_MODULES_LINE_RULES_H_

#include "modules/module_context.h"

namespace trakmer {

// Takes one module line into the route: shifts its position, runs the rule of
// every keyword it matches (in the fixed order of the keyword table), writes
// it, and after a signal or sign line writes one speed record. Rules may read
// further lines of the module and write records before the line.
void applyLineRules(ModuleContext& context, RouteLine& line, SpeedClass& nextAspect,
                    bool stopsHere);

// Moves field 2 from the module's count of positions into the route's by
// adding the module's start position (wrapping in 32 bits). A line without a
// field 2 is left as it is.
void shiftPosition(const ModuleContext& context, RouteLine& line);

}  // namespace trakmer

#endif  // TRAKMER_MODULES_LINE_RULES_H_

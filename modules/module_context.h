#ifndef TRAKMER_MODULES_MODULE_CONTEXT_H_
#define TRAKMER_MODULES_MODULE_CONTEXT_H_

#include <cstdint>
#include <ostream>

#include "files/text_file.h"
#include "modules/rule_observer.h"
#include "routeline/position_shift.h"
#include "routeline/route_line.h"
#include "routeline/route_units.h"
#include "rules/run_state.h"

namespace trakmer {

// The two values of a module's header.
struct ModuleHeader {
  std::uint8_t length = 0;       // in the units of the route's distance
  std::uint8_t stationCode = 0;  // 0 none, 2 fast trains stop too, else stopping trains only
};

// The state of one module copy, shared by the copier and the line rules.
struct ModuleContext {
  ModuleContext(TextReader& module, TextWriter& route, RunState& state, std::int32_t start)
      : moduleFile(module), routeFile(&route), run(state), shift(start) {}
  // A copy that only decides: it draws, counts and changes the run's speeds
  // as a copy does, and writes nothing.
  ModuleContext(TextReader& module, RunState& state, std::int32_t start)
      : moduleFile(module), run(state), shift(start) {}

  TextReader& moduleFile;
  TextWriter* routeFile = nullptr;  // none when the copy only decides
  RunState& run;
  // The route position at which the module begins, added to its lines' positions.
  PositionShift shift;
  ModuleHeader header;
  bool stopsHere = false;
  // The sign line behind a limit sign directive, read anew for each: one line
  // made once per module instead of once per sign.
  RouteLine signBehind;
  // Told what the rules do with each line, when there is one: in a copy every
  // line then goes through applyLineRules, in a decision every line a rule takes.
  RuleObserver* observer = nullptr;
};

}  // namespace trakmer

#endif  // TRAKMER_MODULES_MODULE_CONTEXT_H_

#include "modules/line_rules.h"

namespace trakmer {

void shiftPosition(const ModuleContext& context, RouteLine& line) {
  if (fieldCount(line) < 2) return;
  const auto moved = static_cast<std::uint32_t>(context.startPosition) +
                     static_cast<std::uint32_t>(integerValue(line.field(2).view()));
  line.field(2) = decimalText(static_cast<std::int32_t>(moved));
}

void applyLineRules(ModuleContext& context, RouteLine& line, SpeedClass& /*nextAspect*/,
                    bool /*stopsHere*/) {
  const FieldText& keyword = line.field(1);
  if (!keyword.empty() && keyword.front() != '/') shiftPosition(context, line);
  writeRouteLine(line, context.routeFile);
}

}  // namespace trakmer

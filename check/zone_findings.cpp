#include "check/zone_findings.h"

#include <cstdint>
#include <string>

#include "check/compiler_style.h"
#include "messages/translation.h"
#include "modules/line_rules.h"
#include "modules/records.h"

namespace trakmer {

namespace {

// What the limit of a zone that a line opens with its own field 5 comes to,
// where that is not what its author likely meant.
void reportZoneLimit(LineNumber number, const FieldText& field5, FindingList& findings) {
  std::int32_t tenth = 0;
  const Claim claim{.kind = Claim::Kind::zoneLimitFromLine};
  if (!zoneLimitOf(field5.view(), tenth)) return;  // the run stops there, an error of its own
  if (tenth == 0 && !isRealNumber(field5.view())) {
    findings.add(number, Severity::warning,
                 field5 == EndMarker
                     ? tr("'z_p line without field 5: where this line opens a limit zone, the "
                          "zone's limit is 0 km/h, a stop")
                     : tr("speed %s in field 5 is no number: where this line opens a limit zone, "
                          "the zone's limit is 0 km/h, a stop",
                          quoted(field5.view())),
                 claim);
  } else if (tenth < 0 || tenth > 255) {
    findings.add(number, Severity::warning,
                 tr("speed %s in field 5 gives a limit of %s km/h where this line opens a zone: "
                    "its tenth is kept in 8 bits",
                    quoted(field5.view()), speedText(static_cast<SpeedClass>(tenth)).str()),
                 claim);
  }
}

// What the zone that a module leaves open does to the route, as the routes
// show it: where modules follow, their zone lines swap; an end module's route
// ends inside the zone.
std::string openZoneText(const ModuleUse& use) {
  const std::string swapped =
      tr("the first 'z_p line of the module after it closes that zone instead of opening one, "
         "and from there on every 'z_p line does the opposite of what it is written for");
  const std::string routeEnds = tr("the route ends inside the zone");
  if (use.end && use.beforeOthers)
    return tr("as an end module, %s; elsewhere %s", routeEnds, swapped);
  return use.end ? routeEnds : swapped;
}

}  // namespace

void reportZoneLine(LineNumber number, const SeenLine& line, FindingList& findings) {
  if (line.stopsRun) {
    findings.add(number, Severity::error,
                 tr("speed %s in field 5 is too large: the run stops with code 207 where this "
                    "line opens a limit zone",
                    quoted(line.field5.view())),
                 {.kind = Claim::Kind::stopsRun});
  }
  std::int32_t tenth = 0;
  if (!line.stopsRun && line.closesZone && !zoneLimitOf(line.field5.view(), tenth)) {
    findings.add(number, Severity::warning,
                 tr("speed %s in field 5 is too large: this line closes a limit zone here, but "
                    "the run stops with code 207 wherever it opens one",
                    quoted(line.field5.view())),
                 {.kind = Claim::Kind::closesZone});
  }
  if (line.limitFromLine) reportZoneLimit(number, line.field5, findings);
}

void reportZonesLeftOpen(const RuleWalks& seen, const ModuleUse& use, FindingList& findings) {
  for (const auto& [line, walks] : seen.openAtEnd) {
    findings.add(line, Severity::warning,
                 walks < seen.walks()
                     ? tr("the module's 'z_p lines leave a limit zone open at its end in some "
                          "outcomes of its draws: %s",
                          openZoneText(use))
                     : tr("the module's 'z_p lines leave a limit zone open at its end: %s",
                          openZoneText(use)),
                 {.kind = Claim::Kind::zoneLeftOpen});
  }
}

}  // namespace trakmer

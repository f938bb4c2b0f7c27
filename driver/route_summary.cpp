/*
 * Turns the counts of a run into the report of --summary. summaryLines builds pairs of label and
 * value in a fixed order, passing the labels through tr and taking the values from the small
 * helpers above it or from format strings; summaryText then joins those pairs into one string. No
 * state is kept between calls, so the text depends on the arguments and on what tr and trn return.
 */
#include "driver/route_summary.h"

#include <string_view>

#include "console/console.h"
#include "console/diagnostics.h"
#include "messages/translation.h"
#include "modules/records.h"
#include "routeline/route_units.h"

namespace trakmer {

namespace {

std::string speed(SpeedClass speedClass) { return speedText(speedClass).str() + " km/h"; }

// The length is widened to 64 bits before the product, so that a long route does not wrap round at
// 32 bits.
std::string lengthText(std::uint32_t routeLength) {
  return kmText(routeLength) + ", " +
         trn("%d unit of position", "%d units of position",
             std::uint64_t{routeLength} * kPositionPerLength);
}

// The index into mainSignals is the numeric value of a SpeedClass. Classes with a count of zero
// are passed over: counts 0, 2, 0, 3 give "5 (", then the speed of class 1 with 2, a comma, the
// speed of class 3 with 3, and ")". With no signals at all the result is a bare "0".
std::string mainSignalsText(const RouteSummary& summary) {
  std::uint32_t total = 0;
  std::string byAspect;
  for (std::size_t shown = 0; shown < summary.mainSignals.size(); ++shown) {
    const std::uint32_t count = summary.mainSignals[shown];
    if (count == 0) continue;
    total += count;
    byAspect += (byAspect.empty() ? "" : ", ") + speed(static_cast<SpeedClass>(shown)) + ": " +
                std::to_string(count);
  }
  return std::to_string(total) + (byAspect.empty() ? "" : " (" + byAspect + ")");
}

}  // namespace

// Whole division gives the kilometres and an odd unit adds ".5": 3 units are 1 with 1 left over,
// "1.5 km". That ending is right only while two units make a kilometre, hence the assertion.
std::string kmText(std::uint32_t units) {
  static_assert(kLengthPerKm == 2, "a unit of module length is half a kilometre");
  return std::to_string(units / kLengthPerKm) + (units % kLengthPerKm != 0 ? ".5" : "") + " km";
}

std::vector<SummaryLine> summaryLines(const RouteSummary& summary, const ModuleCounts& modules,
                                      std::uint32_t routeLength,
                                      const std::vector<std::string>& leftOut) {
  std::vector<SummaryLine> lines;
  lines.push_back({tr("route length"), lengthText(routeLength)});
  for (std::size_t kind = 0; kind < kModuleKinds; ++kind) {
    // List numbers start at 1 and the array at 0, hence the 1 taken off.
    const auto count = [&](int family) {
      return modules[static_cast<std::size_t>(listNumberOf(static_cast<ModuleKind>(kind), family) -
                                              1)];
    };
    lines.push_back({tr(kListKinds[kind].name), tr("%d (family 0: %d, family 1: %d)",
                                                   count(0) + count(1), count(0), count(1))});
  }
  if (!leftOut.empty()) lines.push_back({tr(kLeftOutLine), listed(leftOut)});
  lines.push_back({tr("stations"), tr("with a stop %d, without a stop %d", summary.stationsStopped,
                                      summary.stationsPassed)});
  lines.push_back({tr("main signals"), mainSignalsText(summary)});
  lines.push_back({tr("chance blocks"), tr("kept %d, dropped %d", summary.chanceBlocksKept,
                                           summary.chanceBlocksDropped)});
  lines.push_back({tr("limit zones"), std::to_string(summary.limitZones)});
  lines.push_back(
      {tr("speed records"), tr("%d, lowest %s, highest %s", summary.speedRecords,
                               speed(summary.lowestClass), speed(summary.highestClass))});
  return lines;
}

std::string summaryText(const RouteSummary& summary, const ModuleCounts& modules,
                        std::uint32_t routeLength, const std::vector<std::string>& leftOut) {
  std::string text;
  for (const SummaryLine& line : summaryLines(summary, modules, routeLength, leftOut)) {
    text += line.what + ": " + line.value;
    text.append(kConsoleLineEnd);
  }
  return text;
}

}  // namespace trakmer

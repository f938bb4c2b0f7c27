#ifndef TRAKMER_DRIVER_ROUTE_SUMMARY_H_
#define TRAKMER_DRIVER_ROUTE_SUMMARY_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "messages/translation.h"
#include "pack/catalogue_lists.h"
#include "rules/run_state.h"

namespace trakmer {

// A length of `units` units of module length in km, as the program's reports
// write it: "12 km", "1.5 km".
std::string kmText(std::uint32_t units);

// What the line of the summary that names the modules left out (--without)
// says they are (a message).
inline constexpr std::string_view kLeftOutLine = msg("modules left out");

// The modules that a route took, by the number of the list they came from
// (list 1 at index 0): the driver's count, for the report of --summary.
using ModuleCounts = std::array<std::uint32_t, kCatalogueLists>;

// One line of the report of --summary: what is counted, and how many.
struct SummaryLine {
  std::string what;
  std::string value;
};

// The report of --summary on what the run counted while it made the route of
// `routeLength` units of module length from `modules`: a line for the length,
// each kind of module, the modules left out of the catalogue (`leftOut`, --without) when
// there are any, the stations, the main signals, the chance blocks, the limit
// zones and the speeds of the speed records. REQUIRES: at least one speed
// record counted.
std::vector<SummaryLine> summaryLines(const RouteSummary& summary, const ModuleCounts& modules,
                                      std::uint32_t routeLength,
                                      const std::vector<std::string>& leftOut = {});

// summaryLines as --summary prints them: "what: how many", each line ending
// with CR LF.
std::string summaryText(const RouteSummary& summary, const ModuleCounts& modules,
                        std::uint32_t routeLength, const std::vector<std::string>& leftOut = {});

}  // namespace trakmer

#endif  // TRAKMER_DRIVER_ROUTE_SUMMARY_H_

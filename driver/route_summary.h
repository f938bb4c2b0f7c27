#ifndef TRAKMER_DRIVER_ROUTE_SUMMARY_H_
#define TRAKMER_DRIVER_ROUTE_SUMMARY_H_

#include <cstdint>
#include <string>

#include "rules/run_state.h"

namespace trakmer {

// A length of `units` units of module length in km, as the program's reports
// write it: "12 km", "1.5 km".
std::string kmText(std::uint32_t units);

// The report of --summary on what the run counted while it made the route of
// `routeLength` units of module length: one line of "what: how many" for the
// length, each kind of module, the stations, the main signals, the chance
// blocks, the limit zones and the speeds of the speed records. Lines end with
// CR LF. REQUIRES: at least one speed record counted.
std::string summaryText(const RouteSummary& summary, std::uint32_t routeLength);

}  // namespace trakmer

#endif  // TRAKMER_DRIVER_ROUTE_SUMMARY_H_

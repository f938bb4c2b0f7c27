#ifndef TRAKMER_PLOT_PROFILE_CSV_H_
#define TRAKMER_PLOT_PROFILE_CSV_H_

#include <string>

#include "plot/route_profile.h"

namespace trakmer {

// The speed records of `profile` as CSV, one row each in the order the
// picture draws them: position_km (exact, without trailing zeros),
// allowed_kmh, record_kind (start, signal, zone_open or zone_close) and the
// module's name. Lines end with CR LF; a name with a comma, a quote or a line
// end is quoted, and one that a spreadsheet would take for a formula (it
// begins with =, +, -, @, a tab or a CR) is quoted after an apostrophe.
std::string profileCsv(const RouteProfile& profile);

}  // namespace trakmer

#endif  // TRAKMER_PLOT_PROFILE_CSV_H_

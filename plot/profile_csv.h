#ifndef TRAKMER_PLOT_PROFILE_CSV_H_
#define TRAKMER_PLOT_PROFILE_CSV_H_

#include <functional>
#include <string>
#include <string_view>

#include "plot/route_profile.h"

namespace trakmer {

// The speed records of a route as CSV, one row each in the order they come,
// which is the order the picture draws them in (by position): position_km
// (exact, without trailing zeros), allowed_kmh, record_kind (start, signal,
// zone_open or zone_close) and the module's name. Lines end with CR LF; a
// name with a comma, a quote or a line end is quoted, and one that a
// spreadsheet would take for a formula (it begins with =, +, -, @, a tab or
// a CR) is quoted after an apostrophe. The rows go to `output` a block at a
// time, so that the CSV of a route of any length is never held whole.
class ProfileCsv final : public ProfileSink {
 public:
  using Output = std::function<void(std::string_view bytes)>;
  // Writes the header row.
  explicit ProfileCsv(Output output);

  // REQUIRES: records come in position order (file order among equals).
  void record(const SpeedRecord& record, std::string_view module) override;
  void moduleStart(const ModuleMark&) override {}
  void station(const StationMark&) override {}
  void signal(const SignalMark&) override {}
  void zone(const LimitZone&) override {}

  // Hands the rows still held to the output.
  void finish();

 private:
  Output output_;
  std::string pending_;
};

// The CSV of `profile`, whole.
std::string profileCsv(const RouteProfile& profile);

}  // namespace trakmer

#endif  // TRAKMER_PLOT_PROFILE_CSV_H_

#include "plot/profile_csv.h"

#include <string_view>
#include <utility>

#include "plot/plot_layout.h"

namespace trakmer {

namespace {

// Six decimals hold every position exactly (a position unit is 5 mm).
std::string exactKm(std::int32_t position) {
  std::string text = kmText(position, 6);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string csvField(std::string_view text) {
  // A spreadsheet runs a cell that begins so as a formula, quoted or not: the
  // apostrophe makes it text.
  const bool formula =
      !text.empty() && std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos;
  if (!formula && text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = formula ? "\"'" : "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// Rows go out in blocks of about this size.
constexpr std::size_t kBlock = 64 * 1024;

}  // namespace

ProfileCsv::ProfileCsv(Output output)
    : output_(std::move(output)), pending_("position_km,allowed_kmh,record_kind,module\r\n") {}

void ProfileCsv::record(const SpeedRecord& record, std::string_view module) {
  pending_ += exactKm(record.position);
  pending_ += ',';
  pending_ += std::to_string(record.speedKmh);
  pending_ += ',';
  pending_ += recordKindName(record.kind);
  pending_ += ',';
  if (record.module >= 0) pending_ += csvField(module);
  pending_ += "\r\n";
  if (pending_.size() >= kBlock) finish();
}

void ProfileCsv::finish() {
  if (!pending_.empty()) output_(pending_);
  pending_.clear();
}

std::string profileCsv(const RouteProfile& profile) {
  std::string out;
  ProfileCsv csv([&](std::string_view bytes) { out += bytes; });
  replayProfile(profile, csv);
  csv.finish();
  return out;
}

}  // namespace trakmer

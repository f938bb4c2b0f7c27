#include "plot/profile_csv.h"

#include <string_view>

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

std::string csvField(const std::string& text) {
  // A spreadsheet runs a cell that begins so as a formula, quoted or not: the
  // apostrophe makes it text.
  const bool formula =
      !text.empty() && std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos;
  if (!formula && text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = formula ? "\"'" : "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

std::string profileCsv(const RouteProfile& profile) {
  std::string out = "position_km,allowed_kmh,record_kind,module\r\n";
  for (const SpeedRecord& record : profile.records) {
    out += exactKm(record.position);
    out += ',';
    out += std::to_string(record.speedKmh);
    out += ',';
    out += recordKindName(record.kind);
    out += ',';
    if (record.module >= 0)
      out += csvField(profile.modules[static_cast<std::size_t>(record.module)].name);
    out += "\r\n";
  }
  return out;
}

}  // namespace trakmer

#ifndef TRAKMER_RULES_ROUTE_CODES_H_
#define TRAKMER_RULES_ROUTE_CODES_H_

// The codes of the lines that the generator writes into a route, and the form
// of its speed records: named here once, for the rules that write them and for
// the tools that read a route back (the picture), so that the two cannot tell
// different stories.

#include <cstdint>
#include <string>
#include <string_view>

#include "routeline/route_line.h"
#include "routeline/route_units.h"
#include "rules/random.h"

namespace trakmer {

// The keyword of the speed records that the rules write, and of the limit
// zone lines of a module, which the rules turn into speed records.
inline constexpr std::string_view kSpeedRecordKeyword = "'z_p";

// The keyword of a main signal, which the setters also give the distant,
// repeater, block and substitute signals that show a restricted aspect.
inline constexpr std::string_view kMainSignalKeyword = "'sem";

// The keyword of a station's stop line: the line stays where the train stops
// and is commented out (commentedKeyword) where it passes.
inline constexpr std::string_view kStopKeyword = "'z_z";

// What begins a comment of a route or a module.
inline constexpr std::string_view kCommentStart = "//";

// The keyword that a line of `keyword` has once the rules comment it out.
inline std::string commentedKeyword(std::string_view keyword) {
  std::string comment(kCommentStart);
  comment.append(keyword);
  return comment;
}

// True when `text` is `keyword` commented out by the rules.
inline bool isCommentedKeyword(std::string_view text, std::string_view keyword) {
  return text.size() == kCommentStart.size() + keyword.size() && text.starts_with(kCommentStart) &&
         text.ends_with(keyword);
}

// The line that the driver writes before each module it copies into a route,
// CR LF included: "//" and the module's name as one field, with no tab after
// it; every other comment of a route is written with a tab behind each field.
inline std::string moduleNameLine(std::string_view name) {
  std::string line(kCommentStart);
  line.append(name);
  line.append("\r\n");
  return line;
}

// True for a line of a route read back that moduleNameLine made. Names
// beginning like a directive or a commented line are not taken.
inline bool isModuleNameLine(const RouteLine& line) {
  const std::string_view keyword = line.field(1).view();
  if (!keyword.starts_with(kCommentStart) || !(line.field(2) == EndMarker)) return false;
  const std::string_view name = keyword.substr(kCommentStart.size());
  return !name.empty() && name.size() <= kModuleNameLength && name.front() != '*' &&
         name.front() != '%' && name.front() != '\'';
}

// The module's name of a line that isModuleNameLine takes.
inline std::string_view moduleNameOf(const RouteLine& line) {
  return line.field(1).view().substr(kCommentStart.size());
}

// The keyword of a sign line: the simulator's own, which the rules make of
// signals that show a sign and write for the sign records.
inline constexpr std::string_view kSignLineKeyword = "'s";

// Field 7 of the sign lines that the setters and choosers make of a signal or
// sign line, which the line rules then follow with a speed record.
inline constexpr std::string_view kBlockStopSign = "168";      // a block signal at a stop
inline constexpr std::string_view kBlockClearSign = "167";     // a block signal at 110 km/h
inline constexpr std::string_view kRepeaterClearSign = "101";  // a repeater at 110 km/h
inline constexpr std::string_view kDistantStopSign = "140";    // a distant signal of a stop
inline constexpr std::string_view kDistantClearSign = "144";   // a distant signal of 110 km/h
inline constexpr std::string_view kLineSpeed100Sign = "128";
inline constexpr std::string_view kLineSpeed110Sign = "129";

// Field 7 of the limit signs that "//*lim" chooses (40, 60 and 90 km/h) and
// of the track works signs that "//*rob" chooses (15, 30 and 40 km/h). The
// rules write such a sign before its directive line and follow it with no
// speed record.
inline constexpr std::string_view kLimitSigns[] = {"54", "55", "56"};
inline constexpr std::string_view kWorksSigns[] = {"70", "71", "172"};

// The codes of the sign records "'s" that the line rules write before a
// signal line.
inline constexpr std::string_view kDistantSignalRecord = "188";
inline constexpr std::string_view kBlockSignalRecord = "196";
inline constexpr std::string_view kSubstituteSignalRecord = "176";

// A sign record before a main signal that announces the class it shows.
struct AspectRecord {
  std::string_view code;
  SpeedClass shown;
};
inline constexpr AspectRecord kAspectRecords[] = {{"195", 10}, {"194", 6}};

// The value of field 4 of the speed record that follows a signal or sign line
// whose field 5 is `field5`: the record carries the line's fields 2 and 3 as
// they stand and this value, in its shortest decimal form, in field 4.
inline std::int32_t speedRecordField4(std::string_view field5) { return integerValue(field5); }

// True when `record` has the form of the speed record that the line rules
// write after a line whose fields 2, 3 and 5 are given: its keyword, the position,
// field 3, field 4 as speedRecordField4 gives it, the speed, nothing behind
// (but the empty field that the tab after the speed gives a line read back).
inline bool hasSpeedRecordForm(const RouteLine& record, const FieldText& field2,
                               const FieldText& field3, const FieldText& field5) {
  const int fields = fieldsUpTo(record, 7);
  const bool ends = fields == 5 || (fields == 6 && record.field(6).empty());
  return record.field(1) == kSpeedRecordKeyword && ends && record.field(2) == field2 &&
         record.field(3) == field3 &&
         record.field(4) == decimalText(speedRecordField4(field5.view()));
}

}  // namespace trakmer

#endif  // TRAKMER_RULES_ROUTE_CODES_H_

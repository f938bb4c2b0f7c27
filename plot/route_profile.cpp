#include "plot/route_profile.h"

#include <algorithm>
#include <span>

#include "messages/translation.h"
#include "plot/route_reader.h"
#include "routeline/route_line.h"
#include "rules/route_codes.h"
#include "rules/setter_tables.h"

namespace trakmer {

namespace {

bool hasLineFeed(const FieldText& field) {
  return field.view().find('\n') != std::string_view::npos;
}

// A file with LF line ends reads as one long first line (the reader ends lines
// at CR only), so the first line is searched whole; later lines, which a
// mixed file may have, only in their keyword, for speed.
bool hasLineFeed(const RouteLine& line, LineNumber lineNumber) {
  if (lineNumber > 1) return hasLineFeed(line.field(1));
  for (int k = 1; k <= fieldCount(line); ++k) {
    if (hasLineFeed(line.field(k))) return true;
  }
  return false;
}

// Counts the line as passed over for the reason `why` (a message, filled
// with `keyword`), which is told of the first such line only.
void passOver(ProfileReader& r, std::string_view why, std::string_view keyword = {}) {
  PassedOver& passed = r.facts.passedOver;
  if (passed.count++ == 0) {
    passed.firstLine = r.lineNumber;
    passed.firstReason = tr(why, keyword);
  }
}

// The position of `line` (field 2), or false when it holds no whole number.
bool positionOf(const RouteLine& line, std::int32_t& position) {
  return parseWholeNumber(fieldAt(line, 2).view(), position);
}

// Why a line of some keyword (%s) that the picture draws at its position is
// passed over: field 2 of `line` gives no position. REQUIRES: positionOf is false.
std::string_view whyNoPosition(const RouteLine& line) {
  return whyNoWholeNumber(fieldAt(line, 2).view()) == NoWholeNumber::outOfRange
             ? msg("%s without a position: field 2 is out of the range from -2147483648 to "
                   "2147483647")
             : msg("%s without a position: field 2 is no number");
}

void markModuleStart(ProfileReader& r, std::int32_t position) {
  r.sink.moduleStart({position, r.moduleName});
  r.moduleStartDue = false;
}

void notePosition(ProfileReader& r, std::int32_t position) {
  RouteFacts& f = r.facts;
  if (!r.anyPosition) {
    f.firstPosition = f.lastPosition = position;
    r.anyPosition = true;
  }
  f.firstPosition = std::min(f.firstPosition, position);
  f.lastPosition = std::max(f.lastPosition, position);
  if (r.moduleStartDue) markModuleStart(r, position);
}

// A module with no position of its own stands where the route was before it.
void markOpenModuleStart(ProfileReader& r) {
  if (r.moduleStartDue) markModuleStart(r, r.facts.lastPosition);
}

void readModuleLine(ProfileReader& r, const RouteLine& line) {
  markOpenModuleStart(r);
  ++r.modules;
  r.moduleName = moduleNameOf(line);
  r.moduleStartDue = true;
}

// Speed records and zone lines have one keyword (kSpeedRecordKeyword). A record is written
// right after a module's name line, or right after the signal or sign line it
// belongs to, in the form the line rules give it: that line's position and
// field 3, and its field 5 as a whole number. A limit sign is followed by its
// directive line, never by a record. Every other such line comes from a
// module and opens or closes a limit zone, in turn over the whole route, as
// the generator counts them. A zone line that a module puts straight after a
// signal or sign, in the form of that line's record, is taken as the record.
RecordKind recordKind(ProfileReader& r, const RouteLine& line, std::int32_t position) {
  if (r.previous == LineRole::moduleName) return RecordKind::moduleStart;
  if (r.previous != LineRole::limitSign &&
      hasSpeedRecordForm(line, r.previousField2, r.previousField3, r.previousField5))
    return RecordKind::signal;
  r.zoneOpen = !r.zoneOpen;
  if (r.zoneOpen) {
    r.zoneBegin = position;
    r.zoneLine = r.lineNumber;
    return RecordKind::zoneOpen;
  }
  r.sink.zone({r.zoneBegin, position});
  return RecordKind::zoneClose;
}

void readSpeedRecord(ProfileReader& r, const RouteLine& line, std::int32_t position) {
  std::int32_t speed = 0;
  if (!parseWholeNumber(fieldAt(line, 5).view(), speed) || speed < 0)
    return passOver(r, msg("'z_p without a speed: field 5 is no number of km/h"));
  const RecordKind kind = recordKind(r, line, position);
  r.sink.record({position, speed, kind, r.modules - 1}, r.moduleName);
}

// What a main signal shows is told by its field 6 as the setters store it;
// the sign record before it tells the classes below full speed apart.
// Distant, repeater, block and substitute signals may be "'sem" lines too.
void readMainSignal(ProfileReader& r, const RouteLine& line, std::int32_t position) {
  using setter_tables::MainIndication;
  int aspect = 0;
  switch (setter_tables::lookUpMainIndication(fieldAt(line, 6))) {
    case MainIndication::fullSpeed:
      aspect = speedKmh(kFullSpeed);
      break;
    case MainIndication::belowFull: {
      const bool announced = r.previous == LineRole::aspectRecord && r.previousPosition == position;
      aspect = announced ? r.previousAspectKmh : speedKmh(setter_tables::unannouncedBelowFull());
      break;
    }
    case MainIndication::noMainSignal:
      return;
    case MainIndication::unknown:
      return passOver(r, msg("'sem without an aspect: field 6 is none of 0, 2, 3, 4 and 5"));
  }
  r.sink.signal({position, aspect});
}

LineRole signRole(ProfileReader& r, const RouteLine& line) {
  const FieldText& code = fieldAt(line, 7);
  for (const AspectRecord& record : kAspectRecords) {
    if (code == record.code) {
      r.previousAspectKmh = speedKmh(record.shown);
      return LineRole::aspectRecord;
    }
  }
  for (const auto& signs : {std::span(kLimitSigns), std::span(kWorksSigns)}) {
    for (std::string_view sign : signs) {
      if (code == sign) return LineRole::limitSign;
    }
  }
  return LineRole::other;
}

// Reads a line whose keyword does not begin with "/"; returns its role.
LineRole readPositionedLine(ProfileReader& r, const RouteLine& line) {
  const FieldText& keyword = line.field(1);
  const bool drawn =
      keyword == kSpeedRecordKeyword || keyword == kMainSignalKeyword || keyword == kStopKeyword;
  std::int32_t position = 0;
  if (!positionOf(line, position)) {
    if (drawn) passOver(r, whyNoPosition(line), keyword.view());
    return LineRole::other;
  }
  notePosition(r, position);
  LineRole role = LineRole::other;
  if (keyword == kSpeedRecordKeyword) {
    readSpeedRecord(r, line, position);
  } else if (keyword == kMainSignalKeyword) {
    readMainSignal(r, line, position);
  } else if (keyword == kStopKeyword) {
    r.sink.station({position, true});
  } else if (keyword == kSignLineKeyword) {
    role = signRole(r, line);
  }
  r.previousPosition = position;
  return role;
}

LineRole readCommentLine(ProfileReader& r, const RouteLine& line) {
  if (isModuleNameLine(line)) {
    readModuleLine(r, line);
    return LineRole::moduleName;
  }
  if (isCommentedKeyword(line.field(1).view(), kStopKeyword)) {
    std::int32_t position = 0;
    if (!positionOf(line, position)) {
      passOver(r, whyNoPosition(line), line.field(1).view());
      return LineRole::other;
    }
    notePosition(r, position);
    r.sink.station({position, false});
  }
  return LineRole::other;
}

}  // namespace

void readOneLine(ProfileReader& r, const RouteLine& line) {
  ++r.lineNumber;
  if (r.facts.lineFeedLine == 0 && hasLineFeed(line, r.lineNumber))
    r.facts.lineFeedLine = r.lineNumber;
  const FieldText& keyword = line.field(1);
  if (keyword.empty()) {
    r.previous = LineRole::other;
  } else if (keyword.view().starts_with(kCommentStart)) {
    r.previous = readCommentLine(r, line);
  } else {
    r.previous = readPositionedLine(r, line);
  }
  // From one count of the line's fields, as fieldAt would give them.
  const int fields = fieldsUpTo(line, 5);
  const auto field = [&](int k) -> const FieldText& {
    return k <= fields ? line.field(k) : kEndMarkerField;
  };
  r.previousField2 = field(2);
  r.previousField3 = field(3);
  r.previousField5 = field(5);
}

void finishReading(ProfileReader& r) {
  RouteFacts& f = r.facts;
  f.lines = r.lineNumber;
  markOpenModuleStart(r);
  if (r.zoneOpen) {
    r.sink.zone({r.zoneBegin, f.lastPosition});
    f.unclosedZoneLine = r.zoneLine;
  }
}

namespace {

// Keeps all that a route file shows.
struct ProfileCollector final : ProfileSink {
  RouteProfile& profile;
  explicit ProfileCollector(RouteProfile& into) : profile(into) {}
  void record(const SpeedRecord& record, std::string_view) override {
    profile.records.push_back(record);
  }
  void moduleStart(const ModuleMark& mark) override { profile.modules.push_back(mark); }
  void station(const StationMark& mark) override { profile.stations.push_back(mark); }
  void signal(const SignalMark& mark) override { profile.signals.push_back(mark); }
  void zone(const LimitZone& zone) override { profile.zones.push_back(zone); }
};

}  // namespace

std::string_view recordKindName(RecordKind kind) {
  switch (kind) {
    case RecordKind::moduleStart:
      return "start";
    case RecordKind::signal:
      return "signal";
    case RecordKind::zoneOpen:
      return "zone_open";
    case RecordKind::zoneClose:
      return "zone_close";
  }
  return "";
}

RouteFacts readRouteFile(TextReader& file, ProfileSink& sink) {
  ProfileReader reader(sink);
  reader.lineNumber = file.lineNumber();  // the lines before this reading
  RouteLine line;
  while (!file.atEnd()) {
    readRouteLine(line, file);
    readOneLine(reader, line);
  }
  finishReading(reader);
  return reader.facts;
}

RouteProfile readRouteProfile(TextReader& file) {
  RouteProfile profile;
  ProfileCollector collector(profile);
  static_cast<RouteFacts&>(profile) = readRouteFile(file, collector);
  sortByPosition(profile.records);
  return profile;
}

void sortByPosition(std::vector<SpeedRecord>& records) {
  const auto byPosition = [](const SpeedRecord& a, const SpeedRecord& b) {
    return a.position < b.position;
  };
  if (!std::is_sorted(records.begin(), records.end(), byPosition))
    std::stable_sort(records.begin(), records.end(), byPosition);
}

void replayProfile(const RouteProfile& profile, ProfileSink& sink) {
  for (const ModuleMark& mark : profile.modules) sink.moduleStart(mark);
  for (const StationMark& mark : profile.stations) sink.station(mark);
  for (const SignalMark& mark : profile.signals) sink.signal(mark);
  for (const LimitZone& zone : profile.zones) sink.zone(zone);
  for (const SpeedRecord& record : profile.records) {
    const bool named =
        record.module >= 0 && static_cast<std::size_t>(record.module) < profile.modules.size();
    sink.record(record, named ? std::string_view(
                                    profile.modules[static_cast<std::size_t>(record.module)].name)
                              : std::string_view());
  }
}

}  // namespace trakmer

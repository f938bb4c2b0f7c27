#ifndef TRAKMER_PLOT_ROUTE_PROFILE_H_
#define TRAKMER_PLOT_ROUTE_PROFILE_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/text_file.h"
#include "routeline/route_line.h"
#include "routeline/route_units.h"

namespace trakmer {

// What a speed record "'z_p" of the route stands for.
enum class RecordKind {
  moduleStart,  // written right after a module's "//name" line
  signal,       // follows a signal or sign line at the same position
  zoneOpen,     // a zone line of a module that opens a limit zone
  zoneClose,    // a zone line that closes it again
};

// The name of a record kind in the CSV: start, signal, zone_open or zone_close.
std::string_view recordKindName(RecordKind kind);

// One speed record: from `position` on the route allows `speedKmh`.
struct SpeedRecord {
  std::int32_t position = 0;
  std::int32_t speedKmh = 0;
  RecordKind kind = RecordKind::signal;
  int module = -1;  // index into RouteProfile::modules, -1 before the first module
};

// The start of a module: its "//name" line, placed at the position of the
// first line after it that has one.
struct ModuleMark {
  std::int32_t position = 0;
  std::string name;
};

// A station's stop line: a "'z_z" line where the train stops, or the
// comment "//'z_z" that it becomes where the train passes.
struct StationMark {
  std::int32_t position = 0;
  bool stopsHere = false;
};

// A main signal and the speed in km/h of the aspect it shows (110, 100, 60 or 40).
struct SignalMark {
  std::int32_t position = 0;
  int aspectKmh = 0;
};

// A limit zone between an opening and a closing zone line. A zone that the
// route never closes ends at the route's last position.
struct LimitZone {
  std::int32_t begin = 0;
  std::int32_t end = 0;
};

// A finding of the pack check about a line of a module, at the line's
// position, for the picture of a module.
struct FindingMark {
  std::int32_t position = 0;
  LineNumber line = 0;
  bool error = false;  // an error, else a warning or a note
  std::string text;    // every finding about the line, one per text line, as messages are
};

// Lines that the plot could not use, for one warning: how many, and the
// first of them with what was wrong with it.
struct PassedOver {
  std::int64_t count = 0;
  LineNumber firstLine = 0;
  std::string firstReason;
};

// What a whole reading of a route file tells of it besides its marks and
// records: the range of its positions, and what a picture of it should warn of.
struct RouteFacts {
  std::int32_t firstPosition = 0;  // smallest and largest position of any line
  std::int32_t lastPosition = 0;
  LineNumber lines = 0;
  PassedOver passedOver;
  LineNumber unclosedZoneLine = 0;  // the line of a zone that is still open at the end, or 0
  LineNumber lineFeedLine = 0;  // the first line with an LF inside (a file with LF line ends), or 0
};

// Everything the picture and the CSV show of one route file, held in memory.
struct RouteProfile : RouteFacts {
  std::vector<SpeedRecord> records;  // sorted by position, file order kept among equals
  std::vector<ModuleMark> modules;
  std::vector<StationMark> stations;
  std::vector<SignalMark> signals;
  std::vector<LimitZone> zones;
  std::vector<FindingMark> findings;  // the picture of a module only
};

// Takes what a route file shows while it is read, so that the picture and
// the CSV need not hold the whole route. Each kind of mark comes in file
// order; a module's start comes once its position is known, before any
// record that belongs to it.
class ProfileSink {
 public:
  virtual ~ProfileSink() = default;
  // A speed record of the module named `module` (empty before the first module).
  virtual void record(const SpeedRecord& record, std::string_view module) = 0;
  virtual void moduleStart(const ModuleMark& mark) = 0;
  virtual void station(const StationMark& mark) = 0;
  virtual void signal(const SignalMark& mark) = 0;
  virtual void zone(const LimitZone& zone) = 0;
};

// Reads a whole route file through the route line reader and hands what it
// shows to `sink` line by line, keeping nothing of it. Never fails on content:
// lines it cannot use are counted in the facts' `passedOver`; a failed read
// throws RunTimeStop.
RouteFacts readRouteFile(TextReader& file, ProfileSink& sink);

// readRouteFile into memory: every record (sorted by position) and mark.
RouteProfile readRouteProfile(TextReader& file);

// Sorts `records` by position, file order kept among equals.
void sortByPosition(std::vector<SpeedRecord>& records);

// Hands what `profile` holds to `sink`: the records in their order (by
// position), each with its module's name, and the marks of each kind in theirs.
void replayProfile(const RouteProfile& profile, ProfileSink& sink);

}  // namespace trakmer

#endif  // TRAKMER_PLOT_ROUTE_PROFILE_H_

#ifndef TRAKMER_MODULES_MODULE_COPIER_H_
#define TRAKMER_MODULES_MODULE_COPIER_H_

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "modules/module_context.h"
#include "modules/progress_writer.h"

namespace trakmer {

// Where readModuleHeader found the two lines of a header, and the texts it read
// the values from; a line of 0 when it did not find the line.
struct HeaderLines {
  LineNumber length = 0;
  LineNumber station = 0;
  std::string lengthText;  // field 2 of the line the length was read from
  std::string stationText;
};

// The keywords of a module's header: its length line, then its station line
// (either keyword).
inline constexpr std::string_view kLengthKeyword = "//*dlugosc";
inline constexpr std::string_view kStationKeywords[] = {"//*stac", "//*stacja"};

// The two lines that the search for a module's header looks for, in turn.
enum class HeaderLine { length, station };

// True when `keyword` is that of the header line `looked` for: the length
// line, or a station line (either keyword).
bool isHeaderLine(HeaderLine looked, const FieldText& keyword);

// True when a train of `kind` stops at a station of `stationCode`: a stopping
// train wherever there is one, a fast train at code 2 only.
bool trainStops(TrainKind kind, std::uint8_t stationCode);

// Reads the header of an open module: the length from the first "//*dlugosc"
// line, then the station code from the next "//*stac" or "//*stacja" line.
// Leaves the file at the first body line. A module with no data at all has
// length 0 and station code 0. Records where it found them in `lines` when
// there is one.
void readModuleHeader(TextReader& moduleFile, ModuleHeader& header, HeaderLines* lines = nullptr);

// Copies one open module into the route: its header, its start speed record,
// then every body line through the line rules, with one "*" per line through
// `progress` and a line end after the module. Adds the module's length to
// `distance`, counts its station in run.summary and closes the module file.
void copyModule(TextReader& moduleFile, TextWriter& routeFile, std::uint32_t& distance,
                RunState& run, ProgressWriter& progress);

// copyModule with the stars on `console`, as a person's console shows them:
// flushed by the module's end.
void copyModule(TextReader& moduleFile, TextWriter& routeFile, std::uint32_t& distance,
                RunState& run, std::ostream& console);

// Takes every decision that copyModule takes for the module, with the same
// draws, counts, speeds, stars and distance, and writes nothing: for a walk
// through a route's modules that needs the run but not the route's bytes.
void decideModule(TextReader& moduleFile, std::uint32_t& distance, RunState& run,
                  ProgressWriter& progress);

// decideModule with the stars on `console`, as copyModule shows them there.
void decideModule(TextReader& moduleFile, std::uint32_t& distance, RunState& run,
                  std::ostream& console);

// Takes the module from its first line on as copyModule does (or as
// decideModule does, when there is no `routeFile`), telling `observer` what
// the rules do with each line: in a copy, every line goes through
// applyLineRules. Shows no stars and leaves the module file open, so that it
// can be taken again.
void observeModule(TextReader& moduleFile, TextWriter* routeFile, std::uint32_t& distance,
                   RunState& run, RuleObserver& observer);

// Where a line of a module begins: the offset of its first byte and the
// number of the line before it, for TextReader::seek.
struct LineStart {
  std::int64_t offset = 0;
  LineNumber before = 0;
};

// The lines of `moduleFile`, from its first line on, that a rule takes by
// their keyword (lineHasARule): the only lines a decision does more with than
// read. Leaves the file at its end.
std::vector<LineStart> linesWithARule(TextReader& moduleFile);

// observeModule's decision (no route file) that goes from one line of
// `ruled`, the linesWithARule of this very file, to the next instead of
// reading every line: the same decision, told to `observer` alike. For the
// pack check, which decides a module many times over.
void observeDecision(TextReader& moduleFile, const std::vector<LineStart>& ruled,
                     std::uint32_t& distance, RunState& run, RuleObserver& observer);

}  // namespace trakmer

#endif  // TRAKMER_MODULES_MODULE_COPIER_H_

#include "modules/module_copier.h"

#include <string_view>

#include "console/console.h"
#include "modules/line_rules.h"
#include "modules/progress_writer.h"
#include "modules/records.h"

namespace trakmer {

namespace {

// Reads lines until the header line `looked` for, or the data ends; true
// when it found it. At least one line is read.
bool readUntil(TextReader& file, RouteLine& line, HeaderLine looked) {
  for (;;) {
    readRouteLine(line, file);
    if (isHeaderLine(looked, line.field(1))) return true;
    if (file.atEnd()) return false;
  }
}

}  // namespace

bool isHeaderLine(HeaderLine looked, const FieldText& keyword) {
  if (looked == HeaderLine::length) return keyword == kLengthKeyword;
  return keyword == kStationKeywords[0] || keyword == kStationKeywords[1];
}

bool trainStops(TrainKind kind, std::uint8_t stationCode) {
  // Code 1 stops a stopping train and lets other kinds pass; code 2 stops both.
  return kind == TrainKind::stopping ? stationCode != 0 : stationCode == 2;
}

void readModuleHeader(TextReader& moduleFile, ModuleHeader& header, HeaderLines* lines) {
  header = ModuleHeader{};
  if (moduleFile.atEnd()) return;
  RouteLine line;
  const bool length = readUntil(moduleFile, line, HeaderLine::length);
  header.length = static_cast<std::uint8_t>(integerValue(line.field(2).view()));
  if (lines != nullptr) {
    lines->length = length ? moduleFile.lineNumber() : 0;
    lines->lengthText = line.field(2).str();
  }
  const bool station = readUntil(moduleFile, line, HeaderLine::station);
  header.stationCode = static_cast<std::uint8_t>(integerValue(line.field(2).view()));
  if (lines != nullptr) {
    lines->station = station ? moduleFile.lineNumber() : 0;
    lines->stationText = line.field(2).str();
  }
}

namespace {

// The start position of a module `distance` units into the route. The
// position wraps in 32 bits like every route position.
std::int32_t startOf(std::uint32_t distance) {
  return static_cast<std::int32_t>(distance * std::uint32_t{kPositionPerLength});
}

// The start of a module, before its first line: its header read, its station
// counted, the speed record that opens it written, its first aspect drawn.
SpeedClass startModule(ModuleContext& context, std::int32_t start) {
  RunState& run = context.run;
  TextWriter* const routeFile = context.routeFile;
  readModuleHeader(context.moduleFile, context.header);
  context.stopsHere = trainStops(run.trainKind, context.header.stationCode);
  if (context.header.stationCode != 0) {
    ++(context.stopsHere ? run.summary.stationsStopped : run.summary.stationsPassed);
  }
  if (routeFile != nullptr) {
    writeSpeedRecord(run.speed.allowedSpeed, decimalText(start), FieldText("0"), FieldText("0"),
                     *routeFile);
  }
  countSpeedRecord(run.summary, run.speed.allowedSpeed);
  return pickWeighted(run.randomSource, standardAspectDraw);
}

// copyModule, or decideModule when there is no `routeFile`, told to
// `observer` when there is one. Leaves the module file open.
void copyOrDecide(TextReader& moduleFile, TextWriter* routeFile, std::uint32_t& distance,
                  RunState& run, ProgressWriter& progress, RuleObserver* observer = nullptr) {
  const std::int32_t start = startOf(distance);
  ModuleContext context = routeFile != nullptr ? ModuleContext(moduleFile, *routeFile, run, start)
                                               : ModuleContext(moduleFile, run, start);
  context.observer = observer;
  SpeedClass nextAspect = startModule(context, start);
  RouteLine line;
  while (!moduleFile.atEnd()) {
    copyModuleLine(context, moduleFile.readLineView(kMaxLineLength), line, nextAspect);
    progress.star();
  }
  progress.lineEnd();
  distance += context.header.length;
}

}  // namespace

void copyModule(TextReader& moduleFile, TextWriter& routeFile, std::uint32_t& distance,
                RunState& run, ProgressWriter& progress) {
  copyOrDecide(moduleFile, &routeFile, distance, run, progress);
  moduleFile.close();
}

void copyModule(TextReader& moduleFile, TextWriter& routeFile, std::uint32_t& distance,
                RunState& run, std::ostream& console) {
  ProgressWriter progress(console);
  copyModule(moduleFile, routeFile, distance, run, progress);
}

void decideModule(TextReader& moduleFile, std::uint32_t& distance, RunState& run,
                  ProgressWriter& progress) {
  copyOrDecide(moduleFile, nullptr, distance, run, progress);
  moduleFile.close();
}

void decideModule(TextReader& moduleFile, std::uint32_t& distance, RunState& run,
                  std::ostream& console) {
  ProgressWriter progress(console);
  decideModule(moduleFile, distance, run, progress);
}

void observeModule(TextReader& moduleFile, TextWriter* routeFile, std::uint32_t& distance,
                   RunState& run, RuleObserver& observer) {
  SilentBuffer silence;
  std::ostream console(&silence);
  ProgressWriter progress(console);
  moduleFile.rewind();
  copyOrDecide(moduleFile, routeFile, distance, run, progress, &observer);
}

std::vector<LineStart> linesWithARule(TextReader& moduleFile) {
  std::vector<LineStart> ruled;
  moduleFile.rewind();
  while (!moduleFile.atEnd()) {
    const LineStart start{moduleFile.offset(), moduleFile.lineNumber()};
    if (lineHasARule(moduleFile.readLineView(kMaxLineLength))) ruled.push_back(start);
  }
  return ruled;
}

void observeDecision(TextReader& moduleFile, const std::vector<LineStart>& ruled,
                     std::uint32_t& distance, RunState& run, RuleObserver& observer) {
  moduleFile.rewind();
  const std::int32_t start = startOf(distance);
  ModuleContext context(moduleFile, run, start);
  context.observer = &observer;
  SpeedClass nextAspect = startModule(context, start);
  RouteLine line;
  for (const LineStart& next : ruled) {
    // A line that the rules read already (the header, or one a rule took with
    // the line above) is passed over, as reading on would.
    if (next.offset < moduleFile.offset()) continue;
    moduleFile.skipTo(next.offset, next.before);
    // The general way, as an observed copy takes its lines: the copy's own
    // way stays the only caller of copyModuleLine, which it has inline.
    splitRouteLine(line, moduleFile.readLineView(kMaxLineLength));
    applyLineRules(context, line, nextAspect, context.stopsHere);
    if (moduleFile.atEnd()) break;
  }
  distance += context.header.length;
}

}  // namespace trakmer

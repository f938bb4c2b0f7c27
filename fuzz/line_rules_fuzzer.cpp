// Copies an arbitrary module into a route through the module copier and every
// line rule, with the random draws taken from the fuzz input. Input: the module
// text, the part mark, then the draws. The first draws choose the set-up (a
// header put before the text or the text alone, the station, the train, where
// the module starts, the speed state it inherits); a draw of 0 gives the
// program's start state, so a seed without draws runs a plain first module.
//
// The copy either completes or stops with code 207 (a speed too large to
// convert). The route gets whole lines of at most 255 characters, the first
// being the module's start speed record; the console gets one star per line
// and one line end; the distance grows by the module's length. The module's
// text, taken line by line the copier's way and the general way (each line
// split field by field and put through applyLineRules) with the same draws,
// gives the same route; and deciding the module (decideModule) takes the
// decisions that copying it took.
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "modules/line_rules.h"
#include "modules/module_copier.h"
#include "modules/records.h"

namespace trakmer {
namespace {

// A class inherited from earlier modules: a draw of 0 is the start value 11.
SpeedClass inheritedClass(RandomSource& source) {
  return static_cast<SpeedClass>(kFullSpeed + source.uniform(256));
}

struct SetUp {
  std::string module;
  std::uint32_t distance = 0;
};

SetUp chooseSetUp(std::string_view text, RunState& run) {
  RandomSource& source = run.randomSource;
  SetUp setUp;
  const std::uint16_t header = source.uniform(4);  // 0..2 the station code, 3 none
  if (header < 3) {
    setUp.module = "//*dlugosc\t" + std::to_string(source.uniform(256)) + "\r\n//*stac\t" +
                   std::to_string(header) + "\r\n";
  }
  setUp.module.append(text);
  run.trainKind = source.uniform(2) == 0 ? TrainKind::stopping : TrainKind::fast;
  // Up to the longest route the dialog allows and one more module.
  setUp.distance = source.uniform(2256);
  run.speed.signalSpeed = inheritedClass(source);
  run.speed.lineSpeed = inheritedClass(source);
  run.speed.limitSpeed = inheritedClass(source);
  run.speed.allowedSpeed = inheritedClass(source);
  run.limitZoneOpen = source.uniform(2) == 1;
  return setUp;
}

void checkRoute(std::string_view route, std::string_view startRecord) {
  require(route.substr(0, startRecord.size()) == startRecord, "the start speed record first");
  while (!route.empty()) {
    const std::size_t end = route.find("\r\n");
    require(end != std::string_view::npos, "every route line ends with CR LF");
    const std::string_view line = route.substr(0, end);
    require(line.size() <= kMaxLineLength, "a route line of at most 255 characters");
    require(line.find_first_of(std::string_view("\r\x1a@", 3)) == std::string_view::npos,
            "no CR, Ctrl-Z or end marker inside a route line");
    route.remove_prefix(end + 2);
  }
}

// The route that one way of taking lines writes for `text`, with draws from
// `draws`, and whether it stopped (with 207) on the way.
struct LinePathRun {
  std::string route;
  bool stopped = false;
};

template <typename TakeLine>
LinePathRun runLinePath(std::string_view text, std::string_view draws, std::int32_t start,
                        bool stopsHere, TakeLine takeLine) {
  LinePathRun result;
  FuzzRandom source(draws);
  RunState run(source);
  TextReader module = TextReader::fromString(std::string(text), "modul.dat");
  TextWriter writer(&result.route);
  ModuleContext context(module, writer, run, start);
  context.stopsHere = stopsHere;
  SpeedClass nextAspect = kFullSpeed;
  RouteLine line;
  try {
    while (!module.atEnd()) takeLine(context, line, nextAspect);
  } catch (const RunTimeStop&) {
    result.stopped = true;
  }
  return result;
}

// The copier's short ways (plain lines, lines copied without a RouteLine)
// write what the general way writes: each line split field by field and put
// through applyLineRules, with the same draws.
void checkLinePaths(std::string_view text, std::string_view draws, std::int32_t start,
                    bool stopsHere) {
  const LinePathRun fast = runLinePath(
      text, draws, start, stopsHere,
      [](ModuleContext& context, RouteLine& line, SpeedClass& nextAspect) {
        copyModuleLine(context, context.moduleFile.readLineView(kMaxLineLength), line, nextAspect);
      });
  const LinePathRun general =
      runLinePath(text, draws, start, stopsHere,
                  [](ModuleContext& context, RouteLine& line, SpeedClass& nextAspect) {
                    LineCuts cuts;  // with cuts, the reader splits field by field
                    readRouteLine(line, context.moduleFile, cuts);
                    applyLineRules(context, line, nextAspect, context.stopsHere);
                  });
  require(fast.route == general.route && fast.stopped == general.stopped,
          "the copier's short ways write what the general way writes");
}

// A module decided (decideModule) from the same set-up and draws takes the
// decisions that its copy took: the same state after it, console, distance,
// draws and stop.
void checkDecisions(const std::vector<std::string_view>& parts, const RunState& copied,
                    const FuzzRandom& copyDraws, std::uint32_t copyDistance,
                    const std::string& copyConsole, bool copyStopped) {
  FuzzRandom source(parts[1]);
  RunState run(source);
  SetUp setUp = chooseSetUp(parts[0], run);
  TextReader module = TextReader::fromString(setUp.module, "modul.dat");
  std::ostringstream console;
  bool stopped = false;
  try {
    decideModule(module, setUp.distance, run, console);
  } catch (const RunTimeStop&) {
    stopped = true;
  }
  require(
      stopped == copyStopped && console.str() == copyConsole && source.used() == copyDraws.used(),
      "deciding a module stops, shows and draws what copying it does");
  if (stopped) return;
  require(setUp.distance == copyDistance && run.speed == copied.speed &&
              run.limitZoneOpen == copied.limitZoneOpen && run.summary == copied.summary,
          "deciding a module leaves the run as copying it does");
}

}  // namespace
}  // namespace trakmer

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace trakmer;
  const auto parts = splitParts(data, size, 2);
  FuzzRandom source(parts[1]);
  RunState run(source);
  SetUp setUp = chooseSetUp(parts[0], run);

  std::string startRecord;
  TextWriter startWriter(&startRecord);
  writeSpeedRecord(run.speed.allowedSpeed,
                   decimalText(static_cast<std::int32_t>(setUp.distance * kPositionPerLength)),
                   FieldText("0"), FieldText("0"), startWriter);
  ModuleHeader header;
  TextReader headerOnly = TextReader::fromString(setUp.module);
  readModuleHeader(headerOnly, header);
  checkLinePaths(parts[0], parts[1], static_cast<std::int32_t>(setUp.distance * kPositionPerLength),
                 header.stationCode != 0);

  std::string route;
  TextWriter routeWriter(&route);
  std::ostringstream console;
  TextReader module = TextReader::fromString(setUp.module, "modul.dat");
  const std::uint32_t startDistance = setUp.distance;
  bool stopped = false;
  try {
    copyModule(module, routeWriter, setUp.distance, run, console);
  } catch (const RunTimeStop& stop) {
    require(stop.code == kSpeedOverflow && stop.place.unit == kModulesUnit &&
                stop.place.operation == 0x0301,
            "the only stop a module in memory can cause is 207, a speed too large");
    stopped = true;
  }
  checkRoute(route, startRecord);
  checkDecisions(parts, run, source, setUp.distance, console.str(), stopped);
  if (stopped) return 0;
  const std::string shown = console.str();
  require(shown.size() >= 2 && shown.substr(shown.size() - 2) == "\r\n" &&
              shown.find_first_not_of('*') == shown.size() - 2,
          "the console shows stars and one line end");
  require(setUp.distance == startDistance + header.length, "the distance grows by the length");
  return 0;
}

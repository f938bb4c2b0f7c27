// Reads arbitrary bytes as a route file, as --plot does when a route shows
// more than it holds from one reading: once to find the runs of its records,
// once more in position order (also with only two records held at a time).
// What the second reading hands on, and the picture and the CSV drawn from
// it, are those of the whole profile read into memory and sorted, byte for
// byte, whatever the runs and lines.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_input.h"
#include "plot/position_order.h"
#include "plot/profile_csv.h"
#include "plot/profile_svg.h"
#include "testing/fixture_route.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace trakmer;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  TextReader whole = TextReader::fromString(bytes, "trasa.dat");
  const RouteProfile profile = readRouteProfile(whole);
  ProfileTally expected;
  replayProfile(profile, expected);

  TextReader file = TextReader::fromString(bytes, "trasa.dat");
  ProfileTally first;
  RecordRuns runs;
  const RouteFacts facts = surveyRouteFile(file, first, runs);
  require(facts.lines == profile.lines && facts.lastPosition == profile.lastPosition,
          "a reading finds the facts of the whole profile");
  ProfileTally second;
  readInPositionOrder(file, runs, second);
  require(second.records == expected.records, "the records come as the whole profile sorts them");
  // Held two at a time, records of a file of many runs come by ranges of positions.
  ProfileTally byRanges;
  readInPositionOrder(file, runs, byRanges, 2);
  require(byRanges.records == expected.records && byRanges.modules == expected.modules,
          "the records come so also when few are held at a time");
  require(second.modules == expected.modules && second.stations == expected.stations &&
              second.signals == expected.signals && second.zones == expected.zones,
          "the marks come in file order");

  if (profile.records.empty()) return 0;
  const PlotTitle title{"trasa.dat", "1", PlotTrain::stopping};
  ProfilePicture picture(pictureFrame(profile));
  readInPositionOrder(file, runs, picture);
  require(picture.document(title) == profileSvg(profile, title),
          "the picture drawn while reading is that of the whole profile");
  std::string csv;
  ProfileCsv rows([&](std::string_view text) { csv += text; });
  readInPositionOrder(file, runs, rows);
  rows.finish();
  require(csv == profileCsv(profile), "the CSV written while reading is that of the whole profile");
  return 0;
}

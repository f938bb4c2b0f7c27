#include "plot/position_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plot/profile_csv.h"
#include "plot/profile_svg.h"
#include "plot/route_profile.h"
#include "testing/fixture_route.h"
#include "testing/scratch_dir.h"

namespace trakmer {
namespace {

// A route of `modules` modules as the generator writes them, in position
// order: start records, main signals with their sign and speed records, a
// limit zone, stops, stations passed and comments of every length, so that
// its lines fall across the boundaries of the read buffer.
std::string longRoute(int modules) {
  std::string text;
  const auto line = [&](const std::string& fields) { text += fields + "\r\n"; };
  for (int m = 0; m < modules; ++m) {
    const int start = m * 100000;
    line("//m" + std::to_string(m % 7) + ".dat");
    line("'z_p\t" + std::to_string(start) + "\t0\t0\t110\t");
    for (int k = 1; k <= 9; ++k) {
      const std::string at = std::to_string(start + k * 10000);
      line("'s\t" + at + "\t1\t3\t0\t1\t195\t");
      line("'sem\t" + at + "\t1\t3\t0\t2\t4\t3\t");
      line("'z_p\t" + at + "\t1\t0\t" + (k % 2 != 0 ? "100" : "60") + "\t");
      const std::string later = std::to_string(start + k * 10000 + 5000);
      if (k == 4) line("'z_p\t" + later + "\t1\t0\t40\t");
      if (k == 6) line("'z_p\t" + later + "\t1\t0\t90\t");
      if (k == 5) line((m % 2 != 0 ? "'z_z\t" : "//'z_z\t") + later + "\t1\t0\t0\t");
      line("//\t" + std::string(static_cast<std::size_t>(m * k % 60), 'x'));
    }
  }
  return text;
}

std::string repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

// `text` with its lines in the opposite order.
std::string reversedLines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at) + 2;
    lines.push_back(text.substr(at, end - at));
    at = end;
  }
  std::string reversed;
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) reversed += *line;
  return reversed;
}

struct Case {
  const char* name;
  std::string bytes;
  std::int64_t runs;  // 0: more than are read side by side, however many
  std::int64_t heldRecords = kHeldRecords;
};

std::vector<Case> cases() {
  const std::string route = longRoute(200);
  return {{"a route in position order", route, 1},
          // Joined routes start again at position 0; a run ties with a copy of itself.
          {"three routes joined", route + longRoute(150) + route, 3},
          {"more runs than readers", repeated(longRoute(2), 70), 70},
          // Held a few at a time: read by ranges of positions, down to ranges
          // of one position, whose 70 records come in file order.
          {"more runs than readers, few records held", repeated(longRoute(2), 70), 70, 7},
          {"a route in falling positions, few records held", reversedLines(longRoute(30)), 0, 50}};
}

// Reads each case from memory and from a file: once to find its runs, once
// more in position order, which must hand on what the whole profile holds.
class PositionOrder : public testing::Test {
 protected:
  template <typename Check>
  void forEachReading(Check check) {
    for (const Case& c : cases()) {
      dir_.put("trasa.dat", c.bytes);
      TextReader whole = TextReader::fromString(c.bytes, "trasa.dat");
      const RouteProfile profile = readRouteProfile(whole);
      for (const bool fromFile : {false, true}) {
        TextReader file = fromFile ? TextReader(dir_.file("trasa.dat"), {})
                                   : TextReader::fromString(c.bytes, "trasa.dat");
        check(c, profile, file, fromFile ? "file" : "memory");
      }
    }
  }
  ScratchDir dir_;
};

TEST_F(PositionOrder, HandsOnTheRecordsAsTheWholeProfileSortsThem) {
  forEachReading(
      [](const Case& c, const RouteProfile& profile, TextReader& file, const char* from) {
        ProfileTally expected;
        replayProfile(profile, expected);
        ProfileTally first;
        RecordRuns runs;
        const RouteFacts facts = surveyRouteFile(file, first, runs);
        if (c.runs > 0) {
          EXPECT_EQ(runs.count(), c.runs) << c.name;
        } else {
          EXPECT_GT(runs.count(), RecordRuns::kMostRuns) << c.name;
        }
        EXPECT_EQ(facts.lines, profile.lines) << c.name;
        ProfileTally second;
        const RouteFacts again = readInPositionOrder(file, runs, second, c.heldRecords);
        EXPECT_EQ(again.lines, profile.lines) << c.name << ", " << from;
        EXPECT_EQ(again.lastPosition, profile.lastPosition) << c.name << ", " << from;
        EXPECT_EQ(second.records, expected.records) << c.name << ", " << from;
        for (const ProfileTally* reading : {&first, &second}) {
          EXPECT_EQ(reading->modules, expected.modules) << c.name << ", " << from;
          EXPECT_EQ(reading->stations, expected.stations) << c.name << ", " << from;
          EXPECT_EQ(reading->signals, expected.signals) << c.name << ", " << from;
          EXPECT_EQ(reading->zones, expected.zones) << c.name << ", " << from;
        }
      });
}

// The picture and the CSV drawn as the route is read are those of the whole
// profile held in memory, byte for byte.
TEST_F(PositionOrder, DrawsThePictureAndTheCsvOfTheWholeProfile) {
  const PlotTitle title{"trasa.dat", "7", PlotTrain::fast};
  forEachReading(
      [&](const Case& c, const RouteProfile& profile, TextReader& file, const char* from) {
        RecordRuns runs;
        ProfileTally ignored;
        surveyRouteFile(file, ignored, runs);
        ProfilePicture picture(pictureFrame(profile));
        readInPositionOrder(file, runs, picture, c.heldRecords);
        EXPECT_EQ(picture.document(title), profileSvg(profile, title)) << c.name << ", " << from;
        std::string csv;
        ProfileCsv rows([&](std::string_view bytes) { csv += bytes; });
        readInPositionOrder(file, runs, rows, c.heldRecords);
        rows.finish();
        EXPECT_EQ(csv, profileCsv(profile)) << c.name << ", " << from;
      });
}

}  // namespace
}  // namespace trakmer

/*
 * Checks what a route's text turns into once it is read as a RouteProfile: speed records, signals,
 * stations, modules, limit zones, and the facts about unusable lines. Most tests give a few route
 * lines to profileOf, flatten one vector of the result into a short string, and compare that with
 * the expected string. The flattening keeps the vector's order, so a wrong order fails a test just
 * as a wrong value does. The line number test calls readRouteProfile itself, because it must set
 * the reader's line count first.
 */
#include "plot/route_profile.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "testing/fixture_route.h"

namespace trakmer {
namespace {

// Each item of `items` as `describe` writes it, separated by blanks.
template <typename Item, typename Describe>
std::string listed(const std::vector<Item>& items, Describe describe) {
  std::string text;
  // The blank goes before every item but the first, so an empty vector gives an empty string.
  // Cases that expect "" therefore say that nothing of that kind was found. `describe` has to
  // return a std::string, since a plain character pointer stands on the left of the plus.
  for (const Item& item : items) text += (text.empty() ? "" : " ") + describe(item);
  return text;
}

// "kind@position=speed" for each record.
std::string records(const RouteProfile& profile) {
  return listed(profile.records, [](const SpeedRecord& r) {
    return std::string(recordKindName(r.kind)) + "@" + std::to_string(r.position) + "=" +
           std::to_string(r.speedKmh);
  });
}

std::string signals(const RouteProfile& profile) {
  // Written as position:aspect, so a signal at 40000 that shows 100 km/h reads "40000:100".
  return listed(profile.signals, [](const SignalMark& s) {
    return std::to_string(s.position) + ":" + std::to_string(s.aspectKmh);
  });
}

std::string stations(const RouteProfile& profile) {
  return listed(profile.stations, [](const StationMark& s) {
    return std::to_string(s.position) + (s.stopsHere ? ":stop" : ":pass");
  });
}

std::string modules(const RouteProfile& profile) {
  // The name comes first here, as in "a.dat@700", unlike the other lists, which begin with the
  // position.
  return listed(profile.modules,
                [](const ModuleMark& m) { return m.name + "@" + std::to_string(m.position); });
}

std::string zones(const RouteProfile& profile) {
  return listed(profile.zones, [](const LimitZone& z) {
    return std::to_string(z.begin) + "-" + std::to_string(z.end);
  });
}

TEST(RouteProfile, ReadsEverythingTheFixtureRouteShows) {
  const RouteProfile profile = profileOf(kFixtureRoute);
  // The records at 420000 and 520000 are of kind signal, yet the signal list below has no entry
  // there: a sign line also makes a record of that kind without being a main signal.
  EXPECT_EQ(
      records(profile),
      "start@0=110 signal@40000=100 zone_open@80000=60 zone_close@120000=100 start@200000=100 "
      "signal@230000=60 signal@300000=40 start@400000=40 signal@420000=40 "
      "signal@470000=110 signal@520000=110");
  EXPECT_EQ(signals(profile), "40000:100 230000:60 300000:40 470000:110");
  EXPECT_EQ(stations(profile), "260000:stop 500000:pass");
  EXPECT_EQ(modules(profile), "pocz0a.dat@0 szlak0a.dat@200000 konc0a.dat@400000");
  EXPECT_EQ(zones(profile), "80000-120000");
  // Record 5, counted from 0, is signal@230000. It lies after szlak0a.dat begins at 200000 and
  // before konc0a.dat at 400000, so its module index is 1.
  EXPECT_EQ(profile.records[5].module, 1);
  EXPECT_EQ(profile.firstPosition, 0);
  EXPECT_EQ(profile.lastPosition, 560000);
  EXPECT_EQ(profile.lines, 29);
  EXPECT_EQ(profile.passedOver.count, 0);
  // Line numbers count from 1, so 0 here and in lineFeedLine means that there is no such line.
  EXPECT_EQ(profile.unclosedZoneLine, 0);
  EXPECT_EQ(profile.lineFeedLine, 0);
}

// One row of a table test: `what` is printed when the row fails, and `expected` is in the form of
// whichever list function the test calls.
struct RouteCase {
  const char* what;
  std::string route;
  std::string expected;
};

TEST(RouteProfile, TellsSpeedRecordsFromZoneLines) {
  // A record counts as a signal's only if the line directly before it agrees with it in position
  // and in the other repeated fields. The fifth field of the earlier line is matched with the
  // fourth of the record, and 050 agrees with 50. Other records switch the zone open and closed in
  // turn, and a module's start record leaves that turn alone. Kinds are settled in file order,
  // before sorting: in the last case 300 opens, the first 100 closes and the second 100 opens,
  // although both end up ahead of 300.
  const RouteCase cases[] = {
      {"after a module's name", dosText({"//a.dat", "'z_p\t500\t0\t0\t60\t"}), "start@500=60"},
      {"after a main signal at its position",
       dosText({"'sem\t100\t1\t3\t0\t2\t2\t3\t", "'z_p\t100\t1\t0\t40\t"}), "signal@100=40"},
      {"after a line speed sign at its position",
       dosText({"'s\t100\t1\t3\t0\t1\t128\t", "'z_p\t100\t1\t0\t100\t"}), "signal@100=100"},
      {"after a repeater shown as a sign that keeps its own code",
       dosText({"'s\t100\t1\t3\t0\t1\t102\t", "'z_p\t100\t1\t0\t40\t"}), "signal@100=40"},
      {"after a line that a directive left as it was",
       dosText({"'os\t100\t7\t3\t050\t1\t102\t", "'z_p\t100\t7\t50\t40\t"}), "signal@100=40"},
      {"at a signal's position, with fields of its own",
       dosText({"'sem\t100\t1\t3\t0\t2\t2\t3\t", "'z_p\t100\t2\t0\t60\t"}), "zone_open@100=60"},
      {"after a limit sign, which gets no record",
       dosText({"'s\t100\t1\t3\t0\t1\t56\t", "'z_p\t100\t1\t0\t60\t"}), "zone_open@100=60"},
      {"after a signal at another position",
       dosText({"'sem\t100\t1\t3\t0\t2\t2\t3\t", "'z_p\t150\t1\t0\t60\t"}), "zone_open@150=60"},
      {"a comment between signal and record",
       dosText({"'sem\t100\t1\t3\t0\t2\t2\t3\t", "//\tuwaga\t", "'z_p\t100\t1\t0\t60\t"}),
       "zone_open@100=60"},
      {"zones counted across modules",
       dosText({"//a.dat", "'z_p\t0\t0\t0\t110\t", "'z_p\t100\t1\t0\t60\t", "//b.dat",
                "'z_p\t200\t0\t0\t60\t", "'z_p\t300\t1\t0\t110\t", "'z_p\t400\t1\t0\t40\t"}),
       "start@0=110 zone_open@100=60 start@200=60 zone_close@300=110 zone_open@400=40"},
      {"sorted by position, file order among equals",
       dosText({"'z_p\t300\t1\t0\t60\t", "'z_p\t100\t1\t0\t40\t", "'z_p\t100\t1\t0\t50\t"}),
       "zone_close@100=40 zone_open@100=50 zone_open@300=60"},
  };
  // EXPECT rather than ASSERT lets the remaining rows run after one fails.
  for (const RouteCase& c : cases) EXPECT_EQ(records(profileOf(c.route)), c.expected) << c.what;
}

TEST(RouteProfile, MainSignalsShowTheAspectOfTheirFieldsAndSignRecord) {
  // A limited signal takes its speed from the sign record just before it at the same position: 195
  // gives 100, 194 gives 60, and without one it is 40. The sign at 5 does not count for the signal
  // at 10, which stays at 40. Distant signals and repeaters give no mark at all.
  const RouteCase cases[] = {
      {"full speed, next full", dosText({"'sem\t10\t1\t3\t0\t5\t0\t3\t"}), "10:110"},
      {"full speed, next stop", dosText({"'sem\t10\t1\t3\t0\t0\t1\t3\t"}), "10:110"},
      {"limited after a 195 record",
       dosText({"'s\t10\t1\t3\t0\t1\t195\t", "'sem\t10\t1\t3\t0\t2\t4\t3\t"}), "10:100"},
      {"limited after a 194 record",
       dosText({"'s\t10\t1\t3\t0\t1\t194\t", "'sem\t10\t1\t3\t0\t2\t2\t3\t"}), "10:60"},
      {"limited without a record", dosText({"'sem\t10\t1\t3\t0\t2\t5\t3\t"}), "10:40"},
      {"a 195 record of another signal",
       dosText({"'s\t5\t1\t3\t0\t1\t195\t", "'sem\t10\t1\t3\t0\t2\t4\t3\t"}), "10:40"},
      {"distant signal", dosText({"'sem\t10\t1\t3\t0\t4\t2\t3\t"}), ""},
      {"repeater", dosText({"'sem\t10\t1\t3\t0\t3\t4\t3\t"}), ""},
  };
  for (const RouteCase& c : cases) EXPECT_EQ(signals(profileOf(c.route)), c.expected) << c.what;
}

TEST(RouteProfile, ModuleNamesAreOneFieldCommentsOfAFileName) {
  // The name may have twelve characters at most, and thirteen make the line an ordinary comment.
  // The position is known only later: a.dat after 100 waits past the comment for 700, and at the
  // end of the file it falls back to the last position read, 300.
  const RouteCase cases[] = {
      {"a name", dosText({"//pocz0a.dat", "'tor\t0\t"}), "pocz0a.dat@0"},
      {"twelve characters", dosText({"//abcdefghijkl", "'tor\t0\t"}), "abcdefghijkl@0"},
      {"too long for a name", dosText({"//abcdefghijklm", "'tor\t0\t"}), ""},
      {"a comment with a tab", dosText({"//\tkomentarz\t", "//uwaga\t", "'tor\t0\t"}), ""},
      {"directives", dosText({"//**", "//*lim", "//%", "//'z_z", "'tor\t0\t"}), ""},
      {"at the first position after it",
       dosText({"'tor\t100\t", "//a.dat", "//\tuwaga\t", "'tor\t700\t"}), "a.dat@700"},
      {"at the last position when none follows", dosText({"'tor\t300\t", "//a.dat"}), "a.dat@300"},
  };
  for (const RouteCase& c : cases) EXPECT_EQ(modules(profileOf(c.route)), c.expected) << c.what;
}

TEST(RouteProfile, CountsTheLinesItCannotUseAndNamesTheFirst) {
  // The three bad 'z_p lines are an odd number, so the last record tells whether they were
  // counted: had each switched the zone, the record at 40 would open one instead of closing it.
  const RouteProfile profile = profileOf(dosText({
      "'z_p\t0\t0\t0\t110\t",
      "'tor\tdaleko\t",                // not drawn: passed over silently
      "'z_p\tx\t1\t0\t60\t",           // 3
      "'z_p\t10\t1\t0\tszybko\t",      // 4
      "'z_p\t20\t1\t0\t-5\t",          // 5
      "'sem\t30\t1\t3\t0\t9\t2\t3\t",  // 6
      "'z_z\t\t",                      // 7
      "//'z_z",                        // 8
      "'z_p\t40\t1\t0\t60\t",
  }));
  EXPECT_EQ(profile.passedOver.count, 6);
  EXPECT_EQ(profile.passedOver.firstLine, 3);
  EXPECT_EQ(profile.passedOver.firstReason, "'z_p without a position: field 2 is no number");
  // The lines passed over take no part in the count of zone lines.
  EXPECT_EQ(records(profile), "zone_open@0=110 zone_close@40=60");
  EXPECT_EQ(profileOf(dosText({"'z_p\t10\t1\t0\tszybko\t"})).passedOver.firstReason,
            "'z_p without a speed: field 5 is no number of km/h");
}

// A whole number beyond 32 bits is told from a text that is no number.
TEST(RouteProfile, APositionBeyondThirtyTwoBitsIsNamedSo) {
  const std::string beyond = "field 2 is out of the range from -2147483648 to 2147483647";
  const std::string none = "field 2 is no number";
  const struct {
    const char* position;
    // Refers to one of the two strings above, which must outlive the table.
    const std::string& reason;
  } cases[] = {
      {"2147483648", beyond},
      {"-2147483649", beyond},
      {"$80000000", beyond},
      {"+99999999999", beyond},
      {"x", none},
      {"12x", none},
      {"$", none},
      {"-", none},
      {"$1G", none},
  };
  for (const auto& c : cases) {
    const RouteProfile profile = profileOf(
        dosText({"'z_p\t0\t0\t0\t110\t", std::string("'z_p\t") + c.position + "\t1\t0\t60\t"}));
    EXPECT_EQ(profile.passedOver.firstReason, "'z_p without a position: " + c.reason) << c.position;
  }
}

// Line numbers go beyond 32 bits: a route read as if 2^31 - 1 lines came before it.
TEST(RouteProfile, LineNumbersPastThirtyTwoBitsStayRight) {
  TextReader file = TextReader::fromString(
      dosText({"//a.dat", "'z_p\t0\t0\t0\t110\t", "'z_p\tx\t1\t0\t60\t", "'z_p\t100\t1\t0\t60\t"}),
      "t.dat");
  // Must come before the reading. The first line is then number 2147483648, so the bad third line
  // is 2147483650 and the fourth, which opens a zone, is 2147483651. The total in `lines` includes
  // the offset too.
  file.countLinesAfter(std::numeric_limits<std::int32_t>::max());
  const RouteProfile profile = readRouteProfile(file);
  EXPECT_EQ(profile.passedOver.firstLine, LineNumber{2147483650});
  EXPECT_EQ(profile.unclosedZoneLine, LineNumber{2147483651});
  EXPECT_EQ(profile.lines, LineNumber{2147483651});
}

TEST(RouteProfile, AZoneLeftOpenReachesTheLastPosition) {
  const RouteProfile profile =
      profileOf(dosText({"'z_p\t0\t0\t0\t110\t", "'z_p\t100\t1\t0\t60\t", "'tor\t900\t"}));
  // The second record closes the zone at 100, so the later position 900 does not stretch it.
  EXPECT_EQ(zones(profile), "0-100");
  const RouteProfile open =
      profileOf(dosText({"'tor\t-50\t", "'z_p\t100\t1\t0\t60\t", "'tor\t900\t"}));
  EXPECT_EQ(zones(open), "100-900");
  EXPECT_EQ(open.unclosedZoneLine, 2);
  EXPECT_EQ(open.firstPosition, -50);
}

TEST(RouteProfile, NoticesLineFeedLineEnds) {
  // A lone LF does not end a line, so the whole text is one line. Its 'z_p parts are not seen as
  // lines of their own, and no record comes out.
  const RouteProfile unix = profileOf("//a.dat\n'z_p\t0\t0\t0\t110\t\n'z_p\t100\t1\t0\t60\t\n");
  EXPECT_EQ(unix.lineFeedLine, 1);
  EXPECT_EQ(unix.lines, 1);
  EXPECT_TRUE(unix.records.empty());
  EXPECT_EQ(profileOf(dosText({"//a.dat", "x\ny"})).lineFeedLine, 2);
  // The byte 0x1A ends the text as it does in DOS files: the 'z_p after it is not read, and the
  // count stays at the fixture's 29 lines.
  EXPECT_EQ(profileOf(kFixtureRoute + "\x1a" + "'z_p\t9\t").lines, 29);
}

}  // namespace
}  // namespace trakmer

/*
 * Checks the aspect setters by applying them to numbered lines, whose field k holds the text k,
 * and comparing the joined result with the expected text. An untouched field thus shows its own
 * number, and a cut or grown line shows in the length. Random draws come from a script, so the
 * main signal cases can fix the drawn classes and also check how many draws were taken and from
 * what range. The later tests compare the setters with the setter tables: how many fields a line
 * needs, which texts are reported as not reached, and what a reader can tell from field 6.
 */
#include "rules/aspect_setters.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "rules/setter_tables.h"
#include "testing/route_line_fields.h"
#include "testing/scripted_random.h"

namespace trakmer {
namespace {

// What a setter makes of one class on lines of 12, 4, 6 and 7 fields.
struct SetterCase {
  SpeedClass aspect;
  const char* on12;
  const char* on4;
  const char* on6;
  const char* on7;
};

// Runs one setter over four line lengths per class. With 12 fields the row's texts overwrite or
// cut the line, with 6 or 7 the line may grow, and with 4 the end marker sits in field 5, so texts
// for field 6 and up have no effect.
void expectSetter(void (*setter)(RouteLine&, SpeedClass, FieldMask*),
                  std::span<const SetterCase> cases) {
  for (const SetterCase& c : cases) {
    const struct {
      int count;
      const char* after;
    } lines[] = {{12, c.on12}, {4, c.on4}, {6, c.on6}, {7, c.on7}};
    for (const auto& l : lines) {
      // A new line for each call, since the setter changes it in place. The keyword "kw" is none
      // that a setter writes, so a line left alone can be told from a rewritten one.
      RouteLine line = numberedLine("kw", l.count);
      setter(line, c.aspect, nullptr);
      // The braces turn the class into an int; as an 8-bit type it would be printed as a
      // character.
      EXPECT_EQ(joined(line), l.after) << "class " << int{c.aspect} << ", " << l.count << " fields";
    }
  }
}

// Class 9 stands for those without a row: here even the keyword "kw" stays. For the others, the
// 12-field line ends up with 7 or 8 fields, because the end marker is stored behind the last text.
TEST(SetSblAspect, GivesEachClassItsFields) {
  const SetterCase cases[] = {
      {0, "'s|2|3|4|5|1|168", "'s|2|3|4", "'s|2|3|4|5|1|168", "'s|2|3|4|5|1|168"},
      {11, "'s|2|3|4|5|1|167", "'s|2|3|4", "'s|2|3|4|5|1|167", "'s|2|3|4|5|1|167"},
      {4, "'sem|2|3|4|5|4|2|3", "'sem|2|3|4", "'sem|2|3|4|5|4|2|3", "'sem|2|3|4|5|4|2|3"},
      {6, "'sem|2|3|4|5|4|2|3", "'sem|2|3|4", "'sem|2|3|4|5|4|2|3", "'sem|2|3|4|5|4|2|3"},
      {10, "'sem|2|3|4|5|4|4|3", "'sem|2|3|4", "'sem|2|3|4|5|4|4|3", "'sem|2|3|4|5|4|4|3"},
      {9, "kw|2|3|4|5|6|7|8|9|10|11|12", "kw|2|3|4", "kw|2|3|4|5|6", "kw|2|3|4|5|6|7"},
  };
  expectSetter(setSblAspect, cases);
}

// Class 11 stores field 7 but no end marker, so a 12-field line keeps its tail while a 6-field
// line grows by one. Classes 0 and 9 take the fallback, which changes the keyword and nothing
// else.
TEST(SetOsAspect, GivesEachClassItsFields) {
  const SetterCase cases[] = {
      {4, "'sem|2|3|4|5|3|2|3", "'sem|2|3|4", "'sem|2|3|4|5|3|2|3", "'sem|2|3|4|5|3|2|3"},
      {6, "'sem|2|3|4|5|3|2|3", "'sem|2|3|4", "'sem|2|3|4|5|3|2|3", "'sem|2|3|4|5|3|2|3"},
      {10, "'sem|2|3|4|5|3|4|3", "'sem|2|3|4", "'sem|2|3|4|5|3|4|3", "'sem|2|3|4|5|3|4|3"},
      {11, "'s|2|3|4|5|6|101|8|9|10|11|12", "'s|2|3|4", "'s|2|3|4|5|6|101", "'s|2|3|4|5|6|101"},
      {0, "'s|2|3|4|5|6|7|8|9|10|11|12", "'s|2|3|4", "'s|2|3|4|5|6", "'s|2|3|4|5|6|7"},
      {9, "'s|2|3|4|5|6|7|8|9|10|11|12", "'s|2|3|4", "'s|2|3|4|5|6", "'s|2|3|4|5|6|7"},
  };
  expectSetter(setOsAspect, cases);
}

// Unlike the "sbl" signs, the signs for 0 and 11 leave field 6 as it was and keep the fields
// behind field 7.
TEST(SetSpAspect, GivesEachClassItsFields) {
  const SetterCase cases[] = {
      {0, "'s|2|3|4|5|6|140|8|9|10|11|12", "'s|2|3|4", "'s|2|3|4|5|6|140", "'s|2|3|4|5|6|140"},
      {11, "'s|2|3|4|5|6|144|8|9|10|11|12", "'s|2|3|4", "'s|2|3|4|5|6|144", "'s|2|3|4|5|6|144"},
      {4, "'sem|2|3|4|5|4|2|3", "'sem|2|3|4", "'sem|2|3|4|5|4|2|3", "'sem|2|3|4|5|4|2|3"},
      {6, "'sem|2|3|4|5|4|2|3", "'sem|2|3|4", "'sem|2|3|4|5|4|2|3", "'sem|2|3|4|5|4|2|3"},
      {10, "'sem|2|3|4|5|4|4|3", "'sem|2|3|4", "'sem|2|3|4|5|4|4|3", "'sem|2|3|4|5|4|4|3"},
      {9, "'s|2|3|4|5|6|7|8|9|10|11|12", "'s|2|3|4", "'s|2|3|4|5|6", "'s|2|3|4|5|6|7"},
  };
  expectSetter(setSpAspect, cases);
}

// Five fields is the shortest line that works: its end marker is in field 6, so storing 6, 7 and 8
// in turn moves the marker along. With four fields the marker is in field 5, and just the keyword
// changes.
TEST(SetSzAspect, MakesAnSemLineOfEightFieldsFromFiveUp) {
  const struct {
    int count;
    const char* after;
  } cases[] = {
      {12, "'sem|2|3|4|5|4|2|3"}, {7, "'sem|2|3|4|5|4|2|3"}, {6, "'sem|2|3|4|5|4|2|3"},
      {5, "'sem|2|3|4|5|4|2|3"},  {4, "'sem|2|3|4"},
  };
  for (const auto& c : cases) {
    RouteLine line = numberedLine("'sz", c.count);
    setSzAspect(line);
    EXPECT_EQ(joined(line), c.after) << c.count << " fields";
  }
}

// Own classes below 11 share one set of rows, so own 10, 4, 0, 6 and 1 all give "2" in field 6.
// The 9-field line shows that fields 8 and 9 are not touched, and pairs without an indication keep
// the original "6" and "7".
TEST(SetSemIndication, SetsFieldsSixAndSevenForEachPair) {
  const struct {
    SpeedClass own;
    SpeedClass next;
    const char* after;
  } cases[] = {
      {11, 0, "'sem|2|3|4|5|0|1|8|9"},
      {11, 4, "'sem|2|3|4|5|0|2|8|9"},
      {11, 6, "'sem|2|3|4|5|0|2|8|9"},
      {11, 10, "'sem|2|3|4|5|5|4|8|9"},
      {11, 11, "'sem|2|3|4|5|5|0|8|9"},
      {10, 0, "'sem|2|3|4|5|2|1|8|9"},
      {4, 4, "'sem|2|3|4|5|2|2|8|9"},
      {0, 6, "'sem|2|3|4|5|2|2|8|9"},
      {6, 10, "'sem|2|3|4|5|2|4|8|9"},
      {1, 11, "'sem|2|3|4|5|2|5|8|9"},
      // Pairs without an indication.
      {12, 4, "'sem|2|3|4|5|6|7|8|9"},
      {255, 11, "'sem|2|3|4|5|6|7|8|9"},
      {11, 9, "'sem|2|3|4|5|6|7|8|9"},
      {4, 3, "'sem|2|3|4|5|6|7|8|9"},
      {10, 12, "'sem|2|3|4|5|6|7|8|9"},
  };
  for (const auto& c : cases) {
    RouteLine line = numberedLine("'sem", 9);
    setSemIndication(line, c.own, c.next);
    EXPECT_EQ(joined(line), c.after) << "own " << int{c.own} << ", next " << int{c.next};
  }
}

// A run whose limit (9) and line speed (10) are both in force, and whose
// allowedSpeed (0) is stale.
SpeedState startSpeed() {
  // The stale 0 is lower than any result expected below, so a setter that failed to recompute
  // allowedSpeed would be noticed.
  return {.signalSpeed = 11, .lineSpeed = 10, .limitSpeed = 9, .allowedSpeed = 0};
}

// The draws are chosen by the bands of the weight sets. For the next class, 0 to 29 give 4, 30 to
// 59 give 6, 60 to 89 give 10 and the rest 11; for the own class after a stop, 0 to 89 give 4 and
// the rest 11. So {90, 30} means own 11, then next 6. Class 15 has no indication, yet the stop
// mark is still stored and the classes are still carried on.
TEST(SetSemAspect, FillsTheSignalAndCarriesTheAspectOn) {
  const struct {
    const char* name;
    SemMode mode;
    SpeedClass givenClass;
    SpeedClass nextAspect;
    int count;
    std::vector<std::uint16_t> draws;
    const char* after;
    SpeedClass nextAfter;
    SpeedClass signalAfter;
    SpeedClass allowedAfter;
  } cases[] = {
      {"after 10, draws 10", SemMode::drawNext, 0, 10, 9, {60}, "'sem|2|3|4|5|2|4|3|9", 10, 10, 9},
      {"after 10, draws 11", SemMode::drawNext, 0, 10, 9, {95}, "'sem|2|3|4|5|2|5|3|9", 11, 10, 9},
      {"after 11, draws 4", SemMode::drawNext, 0, 11, 9, {0}, "'sem|2|3|4|5|0|2|3|9", 4, 11, 9},
      // The own class is drawn before the next one.
      {"after a stop, own 4",
       SemMode::drawNext,
       0,
       0,
       9,
       {0, 95},
       "'sem|2|3|4|5|2|5|1|9",
       11,
       4,
       4},
      {"after a stop, own 11",
       SemMode::drawNext,
       0,
       0,
       9,
       {90, 30},
       "'sem|2|3|4|5|0|2|1|9",
       6,
       11,
       9},
      {"after 15", SemMode::drawNext, 0, 15, 9, {30}, "'sem|2|3|4|5|6|7|3|9", 6, 15, 9},
      {"given 0 after 11", SemMode::givenNext, 0, 11, 9, {}, "'sem|2|3|4|5|0|1|3|9", 0, 11, 9},
      {"given 0 after 6", SemMode::givenNext, 0, 6, 9, {}, "'sem|2|3|4|5|2|1|3|9", 0, 6, 6},
      {"given 9 after 4", SemMode::givenNext, 9, 4, 9, {}, "'sem|2|3|4|5|6|7|3|9", 9, 4, 4},
      {"given 10 after a stop",
       SemMode::givenNext,
       10,
       0,
       9,
       {95},
       "'sem|2|3|4|5|5|4|1|9",
       10,
       11,
       9},
      // Short lines grow to 8 fields, the stop mark included.
      {"5 fields", SemMode::drawNext, 0, 10, 5, {60}, "'sem|2|3|4|5|2|4|3", 10, 10, 9},
      {"6 fields after a stop", SemMode::drawNext, 0, 0, 6, {0, 0}, "'sem|2|3|4|5|2|2|1", 4, 4, 4},
      // Without an indication there is nothing for the stop mark to follow.
      {"5 fields after 15", SemMode::givenNext, 4, 15, 5, {}, "'sem|2|3|4|5", 4, 15, 9},
  };
  for (const auto& c : cases) {
    ScriptedRandom script;
    for (std::uint16_t draw : c.draws) script.add({draw});
    RunState run(script);
    run.speed = startSpeed();
    RouteLine line = numberedLine("'sem", c.count);
    // A copy, because the setter overwrites it with the class announced for the following signal.
    SpeedClass nextAspect = c.nextAspect;
    setSemAspect(line, c.mode, c.givenClass, nextAspect, run);
    EXPECT_EQ(joined(line), c.after) << c.name;
    EXPECT_EQ(nextAspect, c.nextAfter) << c.name;
    EXPECT_EQ(run.speed.signalSpeed, c.signalAfter) << c.name;
    EXPECT_EQ(run.speed.allowedSpeed, c.allowedAfter) << c.name;
    EXPECT_EQ(run.speed.lineSpeed, 10) << c.name;
    EXPECT_EQ(run.speed.limitSpeed, 9) << c.name;
    // Proves the number of draws as well as their range: a case with no draws expects an empty
    // list, and one after a stop in mode drawNext expects two entries of 100.
    EXPECT_EQ(script.ranges, std::vector<std::uint16_t>(c.draws.size(), 100)) << c.name;
  }
}

TEST(SetSemAspect, OnAnotherLineOnlyRecomputesTheAllowedSpeed) {
  const struct {
    SemMode mode;
    SpeedClass signalSpeed;
    SpeedClass allowedAfter;
  } cases[] = {
      {SemMode::drawNext, 11, 6},
      {SemMode::givenNext, 11, 6},
      {SemMode::drawNext, 5, 5},
  };
  for (const auto& c : cases) {
    ScriptedRandom script;  // no draw to give
    RunState run(script);
    run.speed = {.signalSpeed = c.signalSpeed, .lineSpeed = 6, .limitSpeed = 9, .allowedSpeed = 11};
    RouteLine line = numberedLine("'s", 9);
    // An announced stop would cause a draw on an "'sem" line; on this "'s" line it has to stay
    // pending for a later main signal.
    SpeedClass nextAspect = 0;
    setSemAspect(line, c.mode, 4, nextAspect, run);
    EXPECT_EQ(joined(line), "'s|2|3|4|5|6|7|8|9");
    EXPECT_EQ(nextAspect, 0);
    EXPECT_EQ(run.speed.signalSpeed, c.signalSpeed);
    EXPECT_EQ(run.speed.allowedSpeed, c.allowedAfter) << "signal " << int{c.signalSpeed};
  }
}

// The fields whose texts a setter could not store on a line of `count` fields.
using Setter = void (*)(RouteLine&, SpeedClass, FieldMask*);
FieldMask notReachedOn(Setter setter, SpeedClass aspect, int count) {
  RouteLine line = numberedLine("kw", count);
  // Must start at zero, as the setters add bits to the mask instead of resetting it.
  FieldMask notReached = 0;
  setter(line, aspect, &notReached);
  return notReached;
}

// Tests fieldsNeeded from both sides: a line of that length loses no text for any class, and one
// field fewer loses a text for at least one class.
TEST(SetterTables, ALineOfTheFieldsNeededTakesEveryTextTheSetterStores) {
  using namespace setter_tables;
  const struct {
    const char* name;
    Setter setter;
    int needed;
  } setters[] = {
      {"sbl", setSblAspect, fieldsNeeded(kSblAspects)},
      {"os", setOsAspect, fieldsNeeded(kOsAspects)},
      {"sp", setSpAspect, fieldsNeeded(kSpAspects)},
      {"sz",
       [](RouteLine& line, SpeedClass, FieldMask* notReached) { setSzAspect(line, notReached); },
       fieldsNeeded(kSzAspect)},
  };
  for (const auto& s : setters) {
    bool oneFewerMisses = false;
    // Counts in an int, because a SpeedClass counter would wrap from 255 to 0 and the loop would
    // never end.
    for (int aspect = 0; aspect < 256; ++aspect) {
      const auto shown = static_cast<SpeedClass>(aspect);
      EXPECT_EQ(notReachedOn(s.setter, shown, s.needed), 0u) << s.name << " class " << aspect;
      // Collected over all classes, since a single class that misses a text is enough to show that
      // the length is needed.
      oneFewerMisses = oneFewerMisses || notReachedOn(s.setter, shown, s.needed - 1) != 0;
    }
    EXPECT_TRUE(oneFewerMisses) << s.name << ": " << s.needed << " fields is more than it needs";
  }
  // On 6 fields the end marker sits in field 7, so that store succeeds; on 5 it would lie one
  // field behind the marker.
  EXPECT_EQ(fieldsNeeded(kOsAspects), 6);  // 110 km/h stores field 7 alone
}

TEST(SetterTables, TheStoresBehindAShortLineAreTold) {
  // Bit k of the mask stands for field k. With 5 fields the marker is in field 6, which class 11
  // does not store, so field 7 is out of reach.
  EXPECT_EQ(notReachedOn(setOsAspect, 11, 5), FieldMask{1} << 7);
  EXPECT_EQ(notReachedOn(setSblAspect, 4, 4),
            (FieldMask{1} << 6) | (FieldMask{1} << 7) | (FieldMask{1} << 8));
  for (int count : {setter_tables::kSemFieldsNeeded, setter_tables::kSemFieldsNeeded - 1}) {
    ScriptedRandom script;
    RunState run(script);
    RouteLine line = numberedLine("'sem", count);
    // Set anew in each round, because the setter replaces it with 10. Starting from 4 rather than
    // 0, with the next class given, avoids any draw from the empty script.
    SpeedClass nextAspect = 4;
    FieldMask notReached = 0;
    setSemAspect(line, SemMode::givenNext, 10, nextAspect, run, &notReached);
    EXPECT_EQ(notReached != 0, count < setter_tables::kSemFieldsNeeded) << count << " fields";
  }
}

// A reader of a route tells from field 6 of an "'sem" line what the setters
// made it: a main signal by the class it allows, or another signal. Asked of
// the setters themselves, for every class that each of them shows.
TEST(MainIndication, TellsWhatTheSettersMadeOfAnSemLine) {
  using setter_tables::MainIndication;
  // Looks at field 6 alone, which is enough because main signals get "0", "5" or "2" there and the
  // other setters "3" or "4".
  const auto readBack = [](const RouteLine& line) {
    return setter_tables::lookUpMainIndication(line.field(setter_tables::kIndicationField));
  };
  for (SpeedClass own = 0; own <= kFullSpeed; ++own) {
    // These are the next classes that have an indication. Another one would leave "6" in the
    // field, which reads back as unknown.
    for (const SpeedClass next : {0, 4, 6, 10, 11}) {
      RouteLine line = numberedLine("'sem", 9);
      setSemIndication(line, own, next);
      EXPECT_EQ(readBack(line),
                own == kFullSpeed ? MainIndication::fullSpeed : MainIndication::belowFull)
          << "own " << int{own} << ", next " << int{next};
    }
  }
  for (SpeedClass aspect = 0; aspect <= kFullSpeed; ++aspect) {
    for (void (*setter)(RouteLine&, SpeedClass, FieldMask*) :
         {&setSblAspect, &setOsAspect, &setSpAspect}) {
      RouteLine line = numberedLine("kw", 9);
      setter(line, aspect, nullptr);
      // Skips the classes that end as a sign line or keep "kw"; field 6 has this meaning on "'sem"
      // lines only.
      if (line.field(1) == kMainSignalKeyword) {
        EXPECT_EQ(readBack(line), MainIndication::noMainSignal) << "class " << int{aspect};
      }
    }
  }
  RouteLine substitute = numberedLine("'sz", 9);
  setSzAspect(substitute);
  EXPECT_EQ(readBack(substitute), MainIndication::noMainSignal);
  // Includes the untouched "6" of a numbered line, and "00", which must not be taken for the "0"
  // of a full speed signal.
  for (const char* text : {"", "1", "6", "00", "x"}) {
    EXPECT_EQ(setter_tables::lookUpMainIndication(FieldText(text)), MainIndication::unknown)
        << text;
    EXPECT_EQ(setter_tables::mainIndicationOf(text), MainIndication::unknown) << text;
  }
}

}  // namespace
}  // namespace trakmer

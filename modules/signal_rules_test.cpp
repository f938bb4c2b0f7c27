// The frame of the line rules and the rules of signal lines.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "testing/rules_harness.h"

namespace trakmer {
namespace {

// One run of the harness: a module text and the state before it go in, and the route text and the
// aspect left for later lines must come out. `stopsHere` matters most where a directive carries
// the value 0, which gives a stop if the train stops here and a drawn aspect if it does not.
struct SignalCase {
  const char* name;
  std::string module;
  bool stopsHere;
  SpeedClass nextAspect;  // as the module's earlier lines left it
  // An initializer_list does not own its numbers. The arrays behind these live as long as `cases`,
  // because the cases are brace-initialised in place; a case copied out of the table must not
  // outlive it.
  std::initializer_list<std::uint16_t> draws;
  std::string route;
  SpeedClass nextAspectAfter;
};

// A signal line whose fields 6 to 9 show which of them a rule rewrote.
constexpr const char* kSem = "'sem 100 1 2 3 a b c d";

TEST(SignalRules, WriteSignRecordLineAndSpeedRecord) {
  // With one draw, 0 leaves 4 as the next aspect, 30 leaves 6, 60 leaves 10, and 90 or 95 leaves
  // 11. Field 7 of a written 'sem line follows that new aspect: 1 for 0, 2 for 4 or 6, 4 for 10, 5
  // for 11, and untouched for 9. The speed after a module's own 'sem line follows the earlier
  // aspect instead: with 6 announced and 95 drawn, the record says 60 while field 7 becomes 5 and
  // 11 is left.
  const SignalCase cases[] = {
      {"'sem announced 10",
       moduleText({kSem}),
       false,
       10,
       {60},
       routeText({"'s 100 1 2 3 1 195", "'sem 100 1 2 3 2 4 3 d", "'z_p 100 1 3 100"}),
       10},
      {"'sem announced 6",
       moduleText({kSem}),
       true,
       6,
       {95},
       routeText({"'s 100 1 2 3 1 194", "'sem 100 1 2 3 2 5 3 d", "'z_p 100 1 3 60"}),
       11},
      {"'sem announced stop",
       moduleText({kSem}),
       true,
       0,
       {95, 0},
       routeText({"'sem 100 1 2 3 0 2 1 d", "'z_p 100 1 3 110"}),
       4},
      {"'sem announced 4",
       moduleText({kSem}),
       false,
       4,
       {30},
       routeText({"'sem 100 1 2 3 2 2 3 d", "'z_p 100 1 3 40"}),
       6},
      {"'sp",
       moduleText({"'sp 100 1 2 3 a b c d"}),
       false,
       4,
       {},
       routeText({"'s 100 1 2 3 1 188", "'sem 100 1 2 3 4 2 3", "'z_p 100 1 3 110"}),
       4},
      {"'sp stop",
       moduleText({"'sp 100 1 2 3 a b c d"}),
       true,
       0,
       {},
       routeText({"'s 100 1 2 3 1 188", "'s 100 1 2 3 a 140 c d", "'z_p 100 1 3 110"}),
       0},
      {"//*sp 0 where the train stops",
       moduleText({"//*sp 0", "'sp 200 1 2 3 a b c d"}),
       true,
       11,
       {},
       routeText({"'s 200 1 2 3 1 188", "'s 200 1 2 3 a 140 c d", "'z_p 200 1 3 110"}),
       0},
      {"//*sp 0 where it does not",
       moduleText({"//*sp 0", "'sp 200 1 2 3 a b c d"}),
       false,
       11,
       {30},
       routeText({"'s 200 1 2 3 1 188", "'sem 200 1 2 3 4 2 3", "'z_p 200 1 3 110"}),
       6},
      {"//*sp without a value",
       moduleText({"//*sp", "'sp 200 1 2 3 a b c d"}),
       false,
       10,
       {},
       routeText({"'s 200 1 2 3 1 188", "'sem 200 1 2 3 4 4 3", "'z_p 200 1 3 110"}),
       10},
      {"//*sp and a tab is the value 0",
       moduleText({"//*sp\t", "'sp 200 1 2 3 a b c d"}),
       true,
       10,
       {},
       routeText({"'s 200 1 2 3 1 188", "'s 200 1 2 3 a 140 c d", "'z_p 200 1 3 110"}),
       0},
      {"//*sbl 7",
       moduleText({"//*sbl 7", "'x 200 1 2 3 a b c d"}),
       false,
       4,
       {},
       routeText({"'s 200 1 2 3 1 196", "'x 200 1 2 3 a b c d", "'z_p 200 1 3 110"}),
       7},
      {"//*sbl 11",
       moduleText({"//*sbl 11", "'x 200 1 2 3 a b c d"}),
       false,
       4,
       {},
       routeText({"'s 200 1 2 3 1 167", "'z_p 200 1 3 110"}),
       11},
      {"//*sbl 0 where the train stops",
       moduleText({"//*sbl 0", "'x 200 1 2 3 a b c d"}),
       true,
       4,
       {},
       routeText({"'s 200 1 2 3 1 168", "'z_p 200 1 3 110"}),
       0},
      {"//*sbl 0 where it does not",
       moduleText({"//*sbl 0", "'x 200 1 2 3 a b c d"}),
       false,
       4,
       {60},
       routeText({"'s 200 1 2 3 1 196", "'sem 200 1 2 3 4 4 3", "'z_p 200 1 3 110"}),
       10},
      {"//*sbl without a value",
       moduleText({"//*sbl", "'x 200 1 2 3 a b c d"}),
       true,
       4,
       {0},
       routeText({"'s 200 1 2 3 1 196", "'sem 200 1 2 3 4 2 3", "'z_p 200 1 3 110"}),
       4},
      {"'os",
       moduleText({"'os 100 1 2 3 a b c d"}),
       false,
       11,
       {},
       routeText({"'s 100 1 2 3 a 101 c d", "'z_p 100 1 3 110"}),
       11},
      {"//*os 0 where the train stops",
       moduleText({"//*os 0", "'os 200 1 2 3 a b c d"}),
       true,
       11,
       {},
       routeText({"'s 200 1 2 3 a b c d", "'z_p 200 1 3 110"}),
       0},
      {"//*os 0 where it does not",
       moduleText({"//*os 0", "'os 200 1 2 3 a b c d"}),
       false,
       11,
       {60},
       routeText({"'sem 200 1 2 3 3 4 3", "'z_p 200 1 3 110"}),
       10},
      {"//*spsem 0 where the train stops",
       moduleText({"//*spsem 0", kSem}),
       true,
       10,
       {},
       routeText({"'s 100 1 2 3 1 195", "'sem 100 1 2 3 2 1 3 d", "'z_p 100 1 3 100"}),
       0},
      {"//*spsem without a value where it does not",
       moduleText({"//*spsem", kSem}),
       false,
       6,
       {90},
       routeText({"'s 100 1 2 3 1 194", "'sem 100 1 2 3 2 5 3 d", "'z_p 100 1 3 60"}),
       11},
      {"//*spsem 9 gives no indication",
       moduleText({"//*spsem 9", kSem}),
       false,
       11,
       {},
       routeText({"'sem 100 1 2 3 a b 3 d", "'z_p 100 1 3 110"}),
       9},
  };
  for (const SignalCase& c : cases) {
    // A new harness for each case keeps speed state and unused draws from leaking into the next
    // one.
    RulesHarness harness;
    harness.script.add(c.draws);
    harness.nextAspect = c.nextAspect;
    EXPECT_EQ(harness.apply(c.module, c.stopsHere), c.route) << c.name;
    EXPECT_EQ(harness.nextAspect, c.nextAspectAfter) << c.name;
    // Without this, a rule that drew fewer numbers than the case supplies would go unnoticed
    // whenever its text still matched.
    EXPECT_EQ(harness.script.remaining(), 0u) << c.name;
  }
}

// The signal speed comes from the aspect announced before the line, here 10, and the allowed speed
// stays at the lower limit of 6. Both calls use the same harness, so the limit set at the start
// still holds in the second.
TEST(SignalRules, SignalsSetTheSpeedState) {
  RulesHarness harness;
  harness.run.speed.limitSpeed = 6;
  harness.nextAspect = 10;
  harness.script.add({0});
  harness.apply(moduleText({kSem}), false);
  EXPECT_EQ(harness.run.speed.signalSpeed, 10);
  EXPECT_EQ(harness.run.speed.allowedSpeed, 6);
  harness.apply(moduleText({"//*sbl 4", "'x 1 2 3 4 5 6 7 8"}), false);
  // The directive's value 4 is the aspect for later lines, not the speed at this one, so the
  // signal speed rises to 11 while the limit still holds the allowed speed at 6.
  EXPECT_EQ(harness.run.speed.signalSpeed, 11);
  EXPECT_EQ(harness.run.speed.allowedSpeed, 6);
}

// The offset is added to the number in the second field: 250 + 300000 gives 300250. The line "7"
// stays as it is because its number is the first field, and 'y has no second field to shift.
TEST(LineRules, ShiftPositionsOfRouteLinesButNotOfCommentsAndDirectives) {
  RulesHarness harness;
  EXPECT_EQ(
      harness.apply(moduleText({"'x 250", "// 12 word", "//*nic 5", "'y", "7"}), false, 300000),
      routeText({"'x 300250", "// 12 word", "//*nic 5", "'y", "7"}));
}

TEST(LineRules, FetchedCommentLineIsShiftedAndSet) {
  RulesHarness harness;
  EXPECT_EQ(harness.apply(moduleText({"//*sp 10", "// 12 word"}), false, 100000),
            routeText({"'s 100012 word", "'sem 100012 word", "'z_p 100012 word 0 110"}));
}

// The first sign record, 195, is the one a 'sem line gets with 10 announced; 176 comes from the
// 'sz line. The order of the two shows that the directive's rule runs first.
TEST(LineRules, SpsemBeforeAnSzLineRunsBothRules) {
  RulesHarness harness;
  harness.nextAspect = 10;
  harness.script.add({0});
  EXPECT_EQ(harness.apply(moduleText({"//*spsem 4", "'sz 200 1 2 3 a b c d"}), true),
            routeText({"'s 200 1 2 3 1 195", "'s 200 1 2 3 1 176", "'sem 200 1 2 3 4 2 3",
                       "'z_p 200 1 3 40"}));
  EXPECT_EQ(harness.nextAspect, 4);
}

// The speed record must follow its own line directly and take that line's position, so the record
// for 100 stands before anything written for 200. The unmarked 'x line ends the route with nothing
// after it.
TEST(LineRules, EveryMarkedLineGetsItsOwnSpeedRecordAndNoOtherLineDoes) {
  RulesHarness harness;
  EXPECT_EQ(
      harness.apply(moduleText({"'os 100 1 2 3 a b c d", "'os 200 1 2 3 a b c d", "'x 300 1 2 3"}),
                    false),
      routeText({"'s 100 1 2 3 a 101 c d", "'z_p 100 1 3 110", "'s 200 1 2 3 a 101 c d",
                 "'z_p 200 1 3 110", "'x 300 1 2 3"}));
}

TEST(LineRules, OnlyTheKeywordsThemselvesHaveRules) {
  // Texts of every length up to a field's 15 characters, some a keyword's
  // beginning or end, some with a keyword's characters in another order.
  for (const char* keyword :
       {"'", "'se", "'sem.", "//koniec.", "//*stacja", "'semafor1", "123456789", "//*spsemxx",
        "'z_pz_pz_p", "abcdefghijklmno", "//*sbll", "sem'", "'Sem"}) {
    RulesHarness harness;  // no draw to give: a rule that drew would fail
    // The tail gives the line eight fields, so a rule that matched by mistake would find a
    // position and fields to rewrite.
    const std::string line = std::string(keyword) + " 5 1 3 0 1 1 3";
    EXPECT_EQ(harness.apply(moduleText({line}), false), routeText({line})) << keyword;
  }
}

// These directives act on the line after them. With none left there is nothing to act on, and the
// directive itself is dropped too, so just the line before it remains.
TEST(LineRules, FetchingDirectiveAsTheLastLineWritesNothing) {
  for (const char* directive : {"//*sp 4", "//*sbl 11", "//*os", "//*spsem 4", "//*sz", "//*szl"}) {
    RulesHarness harness;
    EXPECT_EQ(harness.apply(moduleText({"'x 1", directive}), true), routeText({"'x 1"}))
        << directive;
  }
}

// A rule may set fields beyond the end of a short line, but they are not written: 'sem 100 1 comes
// out unchanged although its rule sets fields 6 to 8. With two fields, as in 'sp 5, even the speed
// record ends after the position.
TEST(LineRules, ShortSignalLinesStayClosed) {
  RulesHarness harness;
  harness.nextAspect = 4;
  harness.script.add({0});
  // A 3-field line: the speed record's field 4 comes from a field 5 the line lacks.
  EXPECT_EQ(harness.apply(moduleText({"'sem 100 1", "'sp 5"}), false),
            routeText({"'sem 100 1", "'z_p 100 1 0 40", "'s 5", "'sem 5", "'z_p 5"}));
}

}  // namespace
}  // namespace trakmer

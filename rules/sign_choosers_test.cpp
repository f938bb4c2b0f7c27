/*
 * Runs the sign choosers on numbered lines with scripted draws and compares both the class
 * returned and the whole line afterwards, so that a change to a wrong field shows as well. One
 * part goes through all 100 draws on a line long enough for the sign code; the other fixes the
 * draw and varies the length of the line.
 */
#include "rules/sign_choosers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "testing/route_line_fields.h"
#include "testing/scripted_random.h"

namespace trakmer {
namespace {

using Chooser = std::function<SpeedClass(RouteLine&, RandomSource&)>;

// What `choose` makes of each of the 100 draws on a line of 8 fields, as a
// run-length text such as "10: 's|2|3|4|5|6|128|8 x40, 11: ...". Each call
// must draw exactly once.
std::string bands(const Chooser& choose) {
  std::string text;
  // An outcome is never empty, so the first draw always starts a run.
  std::string previous;
  int run = 0;
  auto flush = [&] {
    if (run > 0) text += (text.empty() ? "" : ", ") + previous + " x" + std::to_string(run);
  };
  for (std::uint16_t draw = 0; draw < 100; ++draw) {
    ScriptedRandom script{draw};
    // Made anew for each draw, because the chooser writes into it.
    RouteLine line = numberedLine("kw", 8);
    const SpeedClass drawn = choose(line, script);
    EXPECT_EQ(script.ranges, std::vector<std::uint16_t>{100}) << "draw " << draw;
    const std::string outcome = std::to_string(drawn) + ": " + joined(line);
    if (outcome != previous) {
      flush();
      previous = outcome;
      run = 0;
    }
    ++run;
  }
  flush();
  return text;
}

Chooser limitSign(LimitSignKind kind) {
  // Captures kind by value, as the chooser is called after this function has returned.
  return
      [kind](RouteLine& line, RandomSource& source) { return chooseLimitSign(line, kind, source); };
}

SpeedClass lineSpeedSign(RouteLine& line, RandomSource& source) {
  // 0 is not a speed the chooser draws, so a result of 10 or 11 must come from the call.
  SpeedClass lineSpeed = 0;
  chooseLineSpeedSign(line, lineSpeed, source);
  return lineSpeed;
}

TEST(ChooseLimitSign, GivesEachDrawItsClassAndSignText) {
  EXPECT_EQ(bands(limitSign(LimitSignKind::limKind)),
            "4: kw|2|3|4|5|6|54|8 x25, 6: kw|2|3|4|5|6|55|8 x25, 9: kw|2|3|4|5|6|56|8 x50");
  // Class 4 is drawn for both kinds but shown by different codes, 54 there and 172 here.
  EXPECT_EQ(bands(limitSign(LimitSignKind::robKind)),
            "1: kw|2|3|4|5|6|70|8 x25, 3: kw|2|3|4|5|6|71|8 x40, 4: kw|2|3|4|5|6|172|8 x35");
}

TEST(ChooseLineSpeedSign, GivesEachDrawItsSpeedAndMakesASignLine) {
  EXPECT_EQ(bands(lineSpeedSign), "10: 's|2|3|4|5|6|128|8 x40, 11: 's|2|3|4|5|6|129|8 x60");
}

TEST(SignChoosers, GrowASixFieldLineAndLeaveAShorterOne) {
  const struct {
    const char* name;
    Chooser choose;
    int count;
    SpeedClass drawn;
    const char* after;
  } cases[] = {
      {"lim", limitSign(LimitSignKind::limKind), 6, 4, "kw|2|3|4|5|6|54"},
      {"rob", limitSign(LimitSignKind::robKind), 6, 1, "kw|2|3|4|5|6|70"},
      {"line speed", lineSpeedSign, 6, 10, "'s|2|3|4|5|6|128"},
      {"lim", limitSign(LimitSignKind::limKind), 5, 4, "kw|2|3|4|5"},
      {"line speed", lineSpeedSign, 5, 10, "'s|2|3|4|5"},
  };
  for (const auto& c : cases) {
    // Draw 0 falls into the first band of each chooser, which gives 4, 1 and 10. With 5 fields the
    // class is still drawn and returned, and the line speed chooser still changes field 1, though
    // no code is written.
    ScriptedRandom script{0};
    RouteLine line = numberedLine("kw", c.count);
    EXPECT_EQ(c.choose(line, script), c.drawn) << c.name << ", " << c.count << " fields";
    EXPECT_EQ(joined(line), c.after) << c.name << ", " << c.count << " fields";
  }
}

}  // namespace
}  // namespace trakmer

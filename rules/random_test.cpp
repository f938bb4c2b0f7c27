/*
 * Checks the weighted and percentage draws by feeding them the values 0 to 99 one at a time, so
 * that their results are exact and not a matter of chance. A ScriptedRandom hands out a listed
 * value and records the range asked for, while a ConstantRandom answers which other draws would
 * have led to the same outcomes as its own. The XoshiroRandom tests run on real sequences instead:
 * they look at the range of the values and at when seeding again changes the sequence.
 */
#include "rules/random.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "testing/scripted_random.h"

namespace trakmer {
namespace {

// The class pickWeighted gives for each of the 100 draws, as a run-length text
// such as "4x30 6x30 10x30 11x10".
std::string bands(const WeightSet& weights) {
  std::string text;
  // No class is -1, so the first draw always starts a run, and the flush before it writes nothing
  // because run is still 0.
  int previous = -1;
  int run = 0;
  auto flush = [&] {
    if (run > 0)
      text += (text.empty() ? "" : " ") + std::to_string(previous) + "x" + std::to_string(run);
  };
  for (std::uint16_t draw = 0; draw < 100; ++draw) {
    ScriptedRandom script{draw};
    const int cls = pickWeighted(script, weights);
    if (cls != previous) {
      flush();
      previous = cls;
      run = 0;
    }
    ++run;
  }
  // The loop writes a run only when the class changes, so the last one is still pending here.
  flush();
  return text;
}

TEST(PickWeighted, GivesEachClassItsBandOfDraws) {
  // The weights stand for the classes 1, 3, 4, 6, 9, 10 and 11 in that order, and each takes the
  // next band of draws. With {25, 40, 35} the draws 0 to 24 give 1, 25 to 64 give 3 and 65 to 99
  // give 4.
  const struct {
    WeightSet weights;
    const char* bands;
  } cases[] = {
      {standardAspectDraw, "4x30 6x30 10x30 11x10"},
      {{0, 0, 90, 0, 0, 0, 10}, "4x90 11x10"},
      {{0, 0, 25, 25, 50, 0, 0}, "4x25 6x25 9x50"},
      {{25, 40, 35, 0, 0, 0, 0}, "1x25 3x40 4x35"},
      {{0, 0, 0, 0, 0, 40, 60}, "10x40 11x60"},
      {{10, 0, 0, 0, 0, 0, 0}, "1x10 11x90"},  // a short sum leaves the rest to 11
      {{255, 255, 0, 0, 0, 0, 0}, "1x100"},    // a large sum cuts off later classes
  };
  for (const auto& c : cases) EXPECT_EQ(bands(c.weights), c.bands);
}

// The outcomes of `length` draws from `source`, each weight set and some
// chances in turn; the source is left with what it kept of them.
std::vector<int> outcomesOf(ConstantRandom& source, int length) {
  std::vector<int> outcomes;
  for (int i = 0; i < length; ++i) {
    // Both kinds advance by i / 2, so 14 steps reach each of the seven chances once.
    if (i % 2 == 0) {
      outcomes.push_back(pickWeighted(source, kWeightSets[(i / 2) % std::size(kWeightSets)]));
    } else {
      // 0, 100 and 255 come out the same for all 100 draws, so they must not separate any two of
      // them.
      const std::uint8_t chances[] = {0, 1, 30, 65, 99, 100, 255};
      outcomes.push_back(chancePercent(source, chances[(i / 2) % std::size(chances)]));
    }
  }
  return outcomes;
}

TEST(ConstantRandom, KeepsTheDrawsThatGiveTheSameOutcomes) {
  for (int length = 0; length <= 14; ++length) {
    // The outcomes of each draw are worked out first, as the expected answer for every pair
    // compared below. At length 0 they are all empty, so a new source must accept every other
    // draw.
    std::vector<std::vector<int>> outcomes(100);
    for (std::uint16_t draw = 0; draw < 100; ++draw) {
      ConstantRandom source(draw);
      outcomes[draw] = outcomesOf(source, length);
    }
    for (std::uint16_t draw = 0; draw < 100; ++draw) {
      ConstantRandom source(draw);
      // Called only for its effect on the source, which narrows the draws it accepts as it goes.
      outcomesOf(source, length);
      for (std::uint16_t other = 0; other < 100; ++other) {
        ASSERT_EQ(source.sameOutcomes(other), outcomes[other] == outcomes[draw])
            << draw << " and " << other << " after " << length << " draws";
      }
    }
  }
}

TEST(ConstantRandom, ADrawWithoutAToldOutcomeStandsForItselfAlone) {
  ConstantRandom source(40);
  // 30 to 59 is the band of class 6, so 40 and 30 cannot be told apart yet.
  pickWeighted(source, standardAspectDraw);
  EXPECT_TRUE(source.sameOutcomes(30));
  random(source, 7);  // no outcome told
  EXPECT_FALSE(source.sameOutcomes(30));
  EXPECT_TRUE(source.sameOutcomes(40));
  // 40 and 41 are both below 50, but a shared outcome does not bring back a draw already ruled
  // out.
  chancePercent(source, 50);
  EXPECT_FALSE(source.sameOutcomes(41));
}

TEST(PickWeighted, TheDrawsOfEveryOutcomeGiveEveryClassOfEveryWeightSet) {
  const auto& [draws, count] = kDrawsOfEveryOutcome;
  for (const WeightSet& weights : kWeightSets) {
    std::set<int> all;
    std::set<int> chosen;
    for (std::uint16_t draw = 0; draw < 100; ++draw) {
      ScriptedRandom script{draw};
      all.insert(pickWeighted(script, weights));
    }
    // Only the first count entries of draws are in use.
    for (std::size_t i = 0; i < count; ++i) {
      ScriptedRandom script{draws[i]};
      chosen.insert(pickWeighted(script, weights));
    }
    EXPECT_EQ(chosen, all) << bands(weights);
  }
  // 0 and 100 are left out because they have a single outcome. At 1 % only draw 0 gives true, and
  // at 99 % only draw 99 gives false, so both ends must be among the draws.
  for (int percent = 1; percent < 100; ++percent) {
    std::set<bool> outcomes;
    for (std::size_t i = 0; i < count; ++i) {
      ScriptedRandom script{draws[i]};
      outcomes.insert(chancePercent(script, static_cast<std::uint8_t>(percent)));
    }
    EXPECT_EQ(outcomes.size(), 2u) << percent << " %";
  }
}

TEST(ChancePercent, IsTrueForTheDrawsBelowThePercentage) {
  const struct {
    std::uint8_t percent;
    std::uint16_t draw;
    bool result;
  } cases[] = {
      {0, 0, false},   {100, 99, true}, {255, 99, true}, {50, 49, true},
      {50, 50, false}, {5, 4, true},    {5, 5, false},
  };
  for (const auto& c : cases) {
    ScriptedRandom script{c.draw};
    EXPECT_EQ(chancePercent(script, c.percent), c.result) << int{c.percent} << " " << c.draw;
    // One draw from a range of 100 is made even where the percentage alone settles the result, as
    // with 0 or 255.
    EXPECT_EQ(script.ranges, std::vector<std::uint16_t>{100});
  }
}

TEST(MinOfThree, IsTheSmallestWhateverTheOrder) {
  EXPECT_EQ(minOfThree(11, 4, 11), 4);
  EXPECT_EQ(minOfThree(6, 6, 6), 6);
  EXPECT_EQ(minOfThree(11, 10, 0), 0);
  EXPECT_EQ(minOfThree(3, 9, 2), 2);
}

TEST(Random, ZeroAndOneGiveZeroAndZeroDrawsNothing) {
  ScriptedRandom script{0};
  EXPECT_EQ(random(script, 0), 0);
  // The scripted value is still there after a range of 0; a range of 1 uses it up although its
  // result can only be 0.
  EXPECT_EQ(script.remaining(), 1u);
  EXPECT_EQ(random(script, 1), 0);
  EXPECT_EQ(script.remaining(), 0u);
}

TEST(XoshiroRandom, CoversTheWholeRange) {
  XoshiroRandom source(clockSeed(), Reseeding::fromClock);
  for (std::uint16_t n : {1, 3, 100, 999, 65535}) {
    std::vector<int> seen(n, 0);
    for (int i = 0; i < 200000; ++i) {
      const std::uint16_t value = random(source, n);
      // Must stop the test at once, since a value of n or more would index past the end of seen.
      ASSERT_LT(value, n);
      ++seen[value];
    }
    // At 999 each value is expected about 200 times in 200000 draws, but at 65535 only about 3
    // times, so gaps there are normal.
    if (n <= 999) {
      for (std::uint16_t v = 0; v < n; ++v) EXPECT_GT(seen[v], 0) << n << " never gave " << v;
    }
  }
}

// Moves the source on by 16 draws, so a second call on the same source gives the values that
// follow.
std::vector<std::uint16_t> sixteenDraws(RandomSource& source) {
  std::vector<std::uint16_t> values;
  for (int i = 0; i < 16; ++i) values.push_back(random(source, 65535));
  return values;
}

// Returns once both clocks that seed a source read later than they do now,
// however coarse they are (under wine a tick may be long).
void waitForTheClocksToMoveOn() {
  const auto fine = std::chrono::high_resolution_clock::now();
  const auto wall = std::chrono::system_clock::now();
  // Goes on until both clocks have moved, not just the finer one.
  while (std::chrono::high_resolution_clock::now() <= fine ||
         std::chrono::system_clock::now() <= wall) {
    std::this_thread::yield();
  }
}

TEST(XoshiroRandom, SeedingFromTheClockAgainGivesANewSequence) {
  // Two sources seeded at different clock readings.
  XoshiroRandom first(clockSeed(), Reseeding::fromClock);
  waitForTheClocksToMoveOn();
  XoshiroRandom second(clockSeed(), Reseeding::fromClock);
  EXPECT_NE(sixteenDraws(first), sixteenDraws(second));
  // Seeding again within the same clock tick still changes the sequence.
  XoshiroRandom unseeded = first;
  // The copy was taken after the first sixteen draws, so both would go on alike without this call.
  randomize(first);
  EXPECT_NE(sixteenDraws(first), sixteenDraws(unseeded));
}

TEST(XoshiroRandom, ASeedGivesOneSequenceThatReseedingKeeps) {
  for (const std::uint64_t seed : {std::uint64_t{0}, std::uint64_t{1}, ~std::uint64_t{0}}) {
    XoshiroRandom first(seed, Reseeding::keepSequence);
    XoshiroRandom second(seed, Reseeding::keepSequence);
    const std::vector<std::uint16_t> draws = sixteenDraws(first);
    randomize(second);
    EXPECT_EQ(sixteenDraws(second), draws) << seed;
    // For the largest seed the sum wraps to 0, which is still a different seed.
    XoshiroRandom next(seed + 1, Reseeding::keepSequence);
    EXPECT_NE(sixteenDraws(next), draws) << seed;
  }
}

}  // namespace
}  // namespace trakmer

#ifndef TRAKMER_RULES_RANDOM_H_
#define TRAKMER_RULES_RANDOM_H_

#include <array>
#include <cstdint>
#include <utility>

namespace trakmer {

// A speed class: class c stands for the speed c x 10 km/h, class 1 for 15, 0
// for a stop; 11 is the highest class ever drawn and means "nothing restricts".
// A value of it is a class; a signal's aspect is the class it shows or
// announces (nextAspect); a speed is the km/h that a class stands for. The
// speed state's signalSpeed, lineSpeed, limitSpeed and allowedSpeed are
// classes too, named for the speed that each restricts.
using SpeedClass = std::uint8_t;

inline constexpr SpeedClass kFullSpeed = 11;

// The speed in km/h that a class stands for.
constexpr int speedKmh(SpeedClass speedClass) { return speedClass == 1 ? 15 : speedClass * 10; }

// Every random decision of a run goes through this one interface, so that
// tests can script the draws and check exact output.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A whole number drawn uniformly from 0..n-1. REQUIRES: n >= 1.
  virtual std::uint16_t uniform(std::uint16_t n) = 0;
  // Seeds the source again from the clock.
  virtual void reseed() = 0;
  // Told by chancePercent and pickWeighted, after their draw of random(100),
  // which draws from `from` to `to` - 1 give the outcome that they took: for
  // a source that stands for every outcome of its draws (ConstantRandom).
  // Others are not called: the route's own draws pay one test, not a call.
  void outcomeOf(std::uint16_t from, std::uint16_t to) {
    if (keepsOutcomes_) keepOutcome(from, to);
  }

 protected:
  // A source that keeps what outcomeOf tells sets `keeps` and overrides keepOutcome.
  explicit RandomSource(bool keeps = false) : keepsOutcomes_(keeps) {}
  virtual void keepOutcome(std::uint16_t from, std::uint16_t to) {
    static_cast<void>(from);
    static_cast<void>(to);
  }

 private:
  bool keepsOutcomes_;
};

// What a second seeding does to the program's source: a run without arguments
// mixes in the clock again; a run with options keeps its sequence, so that the
// whole run follows from the seed it prints.
enum class Reseeding { fromClock, keepSequence };

// The program's source: xoshiro256**, its state filled from a 64-bit seed by
// splitmix64, so that the same seed gives the same draws on every system.
// Draws are unbiased (no plain modulo).
class XoshiroRandom final : public RandomSource {
 public:
  XoshiroRandom(std::uint64_t seed, Reseeding reseeding);
  std::uint16_t uniform(std::uint16_t n) override;
  // Reseeding::fromClock mixes the clock into the current state, so that a
  // second seeding within the same clock tick still gives a sequence of its
  // own; Reseeding::keepSequence changes nothing and reads no clock.
  void reseed() override;

 private:
  std::uint32_t next32();
  std::array<std::uint64_t, 4> state_{};
  Reseeding reseeding_;
};

// The draws that would have given each draw of a source so far the same
// outcome as its own draw `own`, as the draw functions told them
// (RandomSource::outcomeOf): from `from` to `to` - 1, or only `own` where a
// draw was told no outcome.
struct SameOutcomes {
  std::uint16_t from = 0;
  std::uint16_t to = 0xFFFF;
  bool untold = false;  // a draw was taken, and no outcome told of it yet
  void taken(std::uint16_t own) {
    // A draw that no outcome is told of stands for itself alone.
    if (untold) from = to = own;
    untold = true;
  }
  void outcome(std::uint16_t first, std::uint16_t end) {
    untold = false;
    if (first > from) from = first;
    if (end < to) to = end;
  }
  bool same(std::uint16_t draw, std::uint16_t own) const {
    return draw == own || (!untold && draw >= from && draw < to);
  }
};

// A source that gives one and the same draw every time (n - 1 where n is
// smaller): the claim replay copies a module with each draw of
// kDrawsOfEveryOutcome this way. It keeps which other draws would have given
// every outcome the same, as its draws were told (outcomeOf).
class ConstantRandom final : public RandomSource {
 public:
  explicit ConstantRandom(std::uint16_t draw) : RandomSource(true), draw_(draw) {}
  std::uint16_t uniform(std::uint16_t n) override {
    same_.taken(draw_);
    return draw_ < n ? draw_ : n - 1;
  }
  void reseed() override {}
  // True when the source, given `draw` instead, would have taken every draw
  // so far with the same outcome.
  bool sameOutcomes(std::uint16_t draw) const { return same_.same(draw, draw_); }

 protected:
  void keepOutcome(std::uint16_t from, std::uint16_t to) override { same_.outcome(from, to); }

 private:
  std::uint16_t draw_;
  SameOutcomes same_;
};

// A seed read from the system clock, different from run to run.
std::uint64_t clockSeed();

// A whole number from 0..n-1, drawn from `source`; 0 when n is 0 (no draw).
std::uint16_t random(RandomSource& source, std::uint16_t n);

// Seeds the random sequence from the clock.
void randomize(RandomSource& source);

// True with a probability of `percent` in 100: 0 never, 100 and above always.
// Draws exactly once.
bool chancePercent(RandomSource& source, std::uint8_t percent);

// Weights in percent for the classes 1, 3, 4, 6, 9, 10 and 11, in this order.
// The seventh is implied: class 11 takes every draw the first six leave.
using WeightSet = std::array<std::uint8_t, 7>;

// The classes that the weights of a WeightSet stand for, in its order: the
// only classes a draw gives.
inline constexpr std::array<SpeedClass, 7> kWeightedClasses{1, 3, 4, 6, 9, 10, 11};

// The draw of a signal aspect: 4, 6 and 10 with 30 % each, 11 with 10 %.
inline constexpr WeightSet standardAspectDraw{0, 0, 30, 30, 0, 30, 10};
// The class a main signal allows after a stop was announced for it: 4 or 11.
inline constexpr WeightSet ownAfterStopDraw{0, 0, 90, 0, 0, 0, 10};
// The limit signs of "//*lim" (4, 6, 9) and "//*rob" (1, 3, 4).
inline constexpr WeightSet limitSignDraw{0, 0, 25, 25, 50, 0, 0};
inline constexpr WeightSet worksSignDraw{25, 40, 35, 0, 0, 0, 0};
// The line speed of a line speed sign: 10 or 11.
inline constexpr WeightSet lineSpeedDraw{0, 0, 0, 0, 0, 40, 60};

// Every weight set that the program draws with.
inline constexpr WeightSet kWeightSets[] = {standardAspectDraw, ownAfterStopDraw, limitSignDraw,
                                            worksSignDraw, lineSpeedDraw};

// Draws of random(100) that, among them, give every class of every weight set
// of the program, and both outcomes of every chance from 1 to 99: the first
// draw of each class's band, and 99. A check that replays the rules with each
// of them as every draw meets every outcome of every single draw.
inline constexpr auto kDrawsOfEveryOutcome = [] {
  std::array<bool, 100> first{};
  first[99] = true;
  for (const WeightSet& weights : kWeightSets) {
    // Class 11 takes every draw from the sum of the first six weights on.
    int from = 0;
    for (std::size_t i = 0; i < 6; ++i) {
      if (weights[i] > 0 && from < 100) first[static_cast<std::size_t>(from)] = true;
      from += weights[i];
    }
    if (from < 100) first[static_cast<std::size_t>(from)] = true;
  }
  std::array<std::uint16_t, 100> draws{};
  std::size_t count = 0;
  for (std::size_t draw = 0; draw < first.size(); ++draw) {
    if (first[draw]) draws[count++] = static_cast<std::uint16_t>(draw);
  }
  return std::pair{draws, count};
}();

// One of the classes 1, 3, 4, 6, 9, 10, 11 drawn with `weights`; draws once.
SpeedClass pickWeighted(RandomSource& source, const WeightSet& weights);

// The smallest of three speed classes.
SpeedClass minOfThree(SpeedClass a, SpeedClass b, SpeedClass c);

}  // namespace trakmer

#endif  // TRAKMER_RULES_RANDOM_H_

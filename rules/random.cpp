/*
 * Supplies the random numbers of a run and turns them into decisions. A seed is spread over four
 * state words, next32 steps that state, and uniform maps its output to a range without bias.
 * chancePercent and pickWeighted build on random(100) and then tell the source which band of draws
 * would have led to the same outcome, so that report must follow its draw directly.
 */
#include "rules/random.h"

#include <chrono>

namespace trakmer {

namespace {

// Advances the caller's `x`, so repeated calls on one variable give successive, different words.
std::uint64_t splitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Needs k from 1 to 63; with 0 the right shift by 64 would be undefined.
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// xoshiro256** must not start from the all-zero state, which it never leaves.
void avoidZeroState(std::array<std::uint64_t, 4>& state) {
  if ((state[0] | state[1] | state[2] | state[3]) == 0) state[0] = 1;
}

}  // namespace

std::uint64_t clockSeed() {
  const auto fine = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  const auto wall = std::chrono::system_clock::now().time_since_epoch().count();
  // The rotation keeps the two readings from cancelling out to 0 if both clocks return the same
  // count.
  return static_cast<std::uint64_t>(fine) ^ rotl(static_cast<std::uint64_t>(wall), 32);
}

XoshiroRandom::XoshiroRandom(std::uint64_t seed, Reseeding reseeding) : reseeding_(reseeding) {
  for (std::uint64_t& word : state_) word = splitMix(seed);
  avoidZeroState(state_);
}

void XoshiroRandom::reseed() {
  if (reseeding_ == Reseeding::keepSequence) return;
  std::uint64_t seed = clockSeed() ^ state_[0] ^ rotl(state_[1], 17) ^ rotl(state_[3], 41);
  for (std::uint64_t& word : state_) word ^= splitMix(seed);
  avoidZeroState(state_);
}

std::uint32_t XoshiroRandom::next32() {
  const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
  // Taken before state_[1] changes, as is `result`; the order of the steps below is part of the
  // generator.
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = rotl(state_[3], 45);
  return static_cast<std::uint32_t>(result >> 32);
}

std::uint16_t XoshiroRandom::uniform(std::uint16_t n) {
  // Lemire's multiply-and-reject: every value of 0..n-1 gets the same share.
  std::uint64_t product = std::uint64_t{next32()} * n;
  auto low = static_cast<std::uint32_t>(product);
  if (low < n) {
    // Equals 2^32 mod n, so n = 100 gives 96 and low parts 0 to 95 are drawn again. The division
    // is reached only when low < n, which is rare for small n.
    const std::uint32_t threshold = (0u - n) % n;
    while (low < threshold) {
      product = std::uint64_t{next32()} * n;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<std::uint16_t>(product >> 32);
}

std::uint16_t random(RandomSource& source, std::uint16_t n) {
  return n == 0 ? 0 : source.uniform(n);
}

void randomize(RandomSource& source) { source.reseed(); }

bool chancePercent(RandomSource& source, std::uint8_t percent) {
  const bool kept = random(source, 100) < percent;
  // Capped so that the band ends at 100: 30 percent tells 0 to 29 or 30 to 99, and 200 percent
  // tells 0 to 99.
  const std::uint16_t edge = percent < 100 ? percent : 100;
  source.outcomeOf(kept ? 0 : edge, kept ? edge : 100);
  return kept;
}

SpeedClass pickWeighted(RandomSource& source, const WeightSet& weights) {
  const unsigned draw = random(source, 100);
  unsigned sum = 0;
  for (std::size_t i = 0; i < 6; ++i) {
    const unsigned below = sum;
    sum += weights[i];
    // A class of weight 0 leaves the sum as it was and cannot be hit. With lineSpeedDraw, draw 39
    // gives class 10 and draw 40 falls through to 11.
    if (draw < sum) {
      source.outcomeOf(static_cast<std::uint16_t>(below), static_cast<std::uint16_t>(sum));
      return kWeightedClasses[i];
    }
  }
  source.outcomeOf(static_cast<std::uint16_t>(sum), 100);
  return kWeightedClasses[6];
}

SpeedClass minOfThree(SpeedClass a, SpeedClass b, SpeedClass c) {
  if (a <= b && a <= c) return a;
  return b <= c ? b : c;
}

}  // namespace trakmer

#ifndef TRAKMER_TESTING_SCRIPTED_RANDOM_H_
#define TRAKMER_TESTING_SCRIPTED_RANDOM_H_

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "rules/random.h"

namespace trakmer {

// A random source for tests: hands out the draws it was given, in order, and
// records the range of every draw asked for. Running out of draws, or a draw
// outside its range, is a fault of the test and throws std::logic_error.
class ScriptedRandom final : public RandomSource {
 public:
  ScriptedRandom(std::initializer_list<std::uint16_t> draws = {}) : draws_(draws) {}

  void add(std::initializer_list<std::uint16_t> draws) {
    draws_.insert(draws_.end(), draws.begin(), draws.end());
  }

  std::uint16_t uniform(std::uint16_t n) override {
    if (draws_.empty())
      throw std::logic_error("the script has no draw left for 0.." + std::to_string(n - 1));
    const std::uint16_t draw = draws_.front();
    draws_.pop_front();
    if (draw >= n)
      throw std::logic_error("scripted draw " + std::to_string(draw) + " is outside 0.." +
                             std::to_string(n - 1));
    ranges.push_back(n);
    return draw;
  }
  void reseed() override { ++reseeds; }

  // Draws not yet handed out.
  std::size_t remaining() const { return draws_.size(); }

  std::vector<std::uint16_t> ranges;  // n of every draw handed out
  int reseeds = 0;

 private:
  std::deque<std::uint16_t> draws_;
};

}  // namespace trakmer

#endif  // TRAKMER_TESTING_SCRIPTED_RANDOM_H_

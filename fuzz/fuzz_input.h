#ifndef TRAKMER_FUZZ_FUZZ_INPUT_H_
#define TRAKMER_FUZZ_FUZZ_INPUT_H_

// What the fuzz targets share: cutting one fuzz input into the files of a run
// and its random draws, a random source fed from the input, and the checks.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "rules/random.h"

namespace trakmer {

// Reports a broken invariant and aborts, so that libFuzzer keeps the input.
inline void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

// The line that separates the parts of a fuzz input, so that seeds stay
// readable text: a module, this line, then the bytes of the draws.
inline constexpr std::string_view kPartMark = "\n====\n";

// Cuts `data` at the first `count` - 1 part marks into `count` parts; parts
// for which no mark is left are empty.
inline std::vector<std::string_view> splitParts(const std::uint8_t* data, std::size_t size,
                                                std::size_t count) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> parts;
  while (parts.size() + 1 < count) {
    const std::size_t mark = rest.find(kPartMark);
    if (mark == std::string_view::npos) break;
    parts.push_back(rest.substr(0, mark));
    rest.remove_prefix(mark + kPartMark.size());
  }
  parts.push_back(rest);
  parts.resize(count);
  return parts;
}

// A random source whose draws come from bytes of the fuzz input, so that the
// fuzzer steers every random decision: a draw of 0..n-1 takes one byte (two
// when n is above 256) reduced modulo n, and is 0 once the bytes run out.
class FuzzRandom final : public RandomSource {
 public:
  explicit FuzzRandom(std::string_view bytes) : bytes_(bytes) {}

  std::uint16_t uniform(std::uint16_t n) override {
    require(n >= 1, "a draw from an empty range");
    unsigned value = take();
    if (n > 256) value = value << 8 | take();
    return static_cast<std::uint16_t>(value % n);
  }
  void reseed() override {}
  // The bytes the draws have taken so far.
  std::size_t used() const { return next_; }

 private:
  unsigned take() {
    if (next_ == bytes_.size()) return 0;
    return static_cast<unsigned char>(bytes_[next_++]);
  }

  std::string_view bytes_;
  std::size_t next_ = 0;
};

}  // namespace trakmer

#endif  // TRAKMER_FUZZ_FUZZ_INPUT_H_

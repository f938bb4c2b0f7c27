#ifndef TRAKMER_BENCH_BENCH_LINES_H_
#define TRAKMER_BENCH_BENCH_LINES_H_

// Module bodies and a random source for the micro-benchmarks: lines shaped
// like those of real modules, with positions that grow from line to line.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/text_file.h"
#include "routeline/route_line.h"
#include "rules/random.h"

namespace trakmer {

// The kinds of line a module body is made of. mix interleaves them in about
// the shares of a real module: mostly track and sign lines, a signal every
// ten lines or so, comments, and now and then a speed sign or a limit zone.
enum class BenchLineKind { signal, sign, plain, comment, mix };

// A cheap, fixed random sequence (xorshift), so that every benchmark run draws
// the same aspects and the draw costs next to nothing.
class BenchRandom final : public RandomSource {
 public:
  std::uint16_t uniform(std::uint16_t n) override {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<std::uint16_t>((state_ >> 32) % n);
  }
  void reseed() override {}

 private:
  std::uint64_t state_ = 0x9e3779b97f4a7c15ULL;
};

namespace bench_detail {

// One line of `kind` at `position`; `i` picks among the lines of a kind.
inline std::string benchLine(BenchLineKind kind, int i, std::int32_t position) {
  const std::string pos = std::to_string(position);
  switch (kind) {
    case BenchLineKind::signal:
      // Eight fields, and every other signal a ninth one.
      return i % 2 ? "'sem\t" + pos + "\t1\t3\t0\t2\t2\t3"
                   : "'sem\t" + pos + "\t1\t3\t0\t2\t2\t3\t0";
    case BenchLineKind::sign:
      return "'s\t" + pos + "\t1\t3\t0\t1\t" + std::to_string(100 + i % 90);
    case BenchLineKind::plain:
      return "'tor\t" + pos + "\t1\t3\t" + std::to_string(i % 40) + "\t1435\t0.0\t2";
    case BenchLineKind::comment:
      return "// odcinek " + std::to_string(i) + " przed semaforem wjazdowym";
    case BenchLineKind::mix:
      break;
  }
  // The mix, in a cycle of twenty lines.
  constexpr BenchLineKind kCycle[] = {
      BenchLineKind::plain,   BenchLineKind::plain,  BenchLineKind::sign,    BenchLineKind::plain,
      BenchLineKind::comment, BenchLineKind::plain,  BenchLineKind::plain,   BenchLineKind::signal,
      BenchLineKind::plain,   BenchLineKind::sign,   BenchLineKind::plain,   BenchLineKind::plain,
      BenchLineKind::plain,   BenchLineKind::sign,   BenchLineKind::comment, BenchLineKind::plain,
      BenchLineKind::plain,   BenchLineKind::signal, BenchLineKind::plain,   BenchLineKind::sign,
  };
  switch (i % 100) {
    case 23:
      return "'szl\t" + pos + "\t1\t3\t0\t1\t129\t3";
    case 41:
      return "'z_p\t" + pos + "\t1\t0\t100";
    case 63:
      return "'z_p\t" + pos + "\t1\t0\t110";
    case 77:
      return "'sp\t" + pos + "\t1\t3\t0\t1\t144\t3";
    case 88:
      return "'os\t" + pos + "\t1\t3\t0\t1\t101\t3";
    default:
      return benchLine(kCycle[i % 20], i / 20, position);
  }
}

}  // namespace bench_detail

// The text of a module body of `lines` lines of `kind`, in DOS form (CR LF).
// Positions grow by 75 a line, as in a module of length 1 to 3 with 2,000
// lines.
inline std::string benchModuleBody(BenchLineKind kind, int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) {
    text += bench_detail::benchLine(kind, i, 75 * i);
    text += "\r\n";
  }
  return text;
}

// The lines of `body` as readRouteLine gives them.
inline std::vector<RouteLine> benchParsedLines(const std::string& body) {
  std::vector<RouteLine> lines;
  TextReader reader = TextReader::fromString(body);
  while (!reader.atEnd()) {
    lines.emplace_back();
    readRouteLine(lines.back(), reader);
  }
  return lines;
}

}  // namespace trakmer

// Registers the benchmark `fn(state, kind)` once for every kind of line.
#define TRAKMER_BENCH_EVERY_KIND(fn)                      \
  BENCHMARK_CAPTURE(fn, signal, BenchLineKind::signal);   \
  BENCHMARK_CAPTURE(fn, sign, BenchLineKind::sign);       \
  BENCHMARK_CAPTURE(fn, plain, BenchLineKind::plain);     \
  BENCHMARK_CAPTURE(fn, comment, BenchLineKind::comment); \
  BENCHMARK_CAPTURE(fn, mix, BenchLineKind::mix)

#endif  // TRAKMER_BENCH_BENCH_LINES_H_

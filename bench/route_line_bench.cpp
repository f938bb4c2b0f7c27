/*
 * Times reading and writing of route lines apart from the rules applied to them. Each benchmark
 * builds its module body before the timed loop, then reads it from memory, writes the parsed lines
 * to a string, or writes them through a descriptor.
 */
#include <benchmark/benchmark.h>
#include <fcntl.h>

#include <string>
#include <vector>

#include "bench/bench_lines.h"
#include "files/text_file.h"
#include "routeline/route_line.h"

namespace trakmer {
namespace {

constexpr int kBodyLines = 2000;

void BM_ReadRouteLine(benchmark::State& state, BenchLineKind kind) {
  const std::string body = benchModuleBody(kind, kBodyLines);
  TextReader reader = TextReader::fromString(body);
  RouteLine line;
  for (auto _ : state) {
    // Without this, only the first iteration would find lines to read.
    reader.rewind();
    while (!reader.atEnd()) {
      readRouteLine(line, reader);
      benchmark::DoNotOptimize(line.entries[0]);
    }
  }
  state.SetItemsProcessed(state.iterations() * kBodyLines);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(body.size()));
}

void BM_WriteRouteLine(benchmark::State& state, BenchLineKind kind) {
  const std::vector<RouteLine> lines = benchParsedLines(benchModuleBody(kind, kBodyLines));
  std::string route;
  TextWriter writer(&route);
  for (auto _ : state) {
    // The writer appends to this string, so it is emptied each time; the size used below is then
    // that of one iteration.
    route.clear();
    for (const RouteLine& line : lines) writeRouteLine(line, writer);
    benchmark::DoNotOptimize(route.data());
  }
  state.SetItemsProcessed(state.iterations() * kBodyLines);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(route.size()));
}

// The route file's own path: the 64 KiB buffer, emptied into a descriptor
// that costs nothing to write to.
void BM_WriteRouteLineBuffered(benchmark::State& state, BenchLineKind kind) {
  const std::vector<RouteLine> lines = benchParsedLines(benchModuleBody(kind, kBodyLines));
  TextWriter writer(::open("/dev/null", O_WRONLY | O_CLOEXEC), "null", FilePlaces{});
  for (auto _ : state) {
    for (const RouteLine& line : lines) writeRouteLine(line, writer);
  }
  // Outside the loop, so what is still in the buffer is emptied untimed.
  writer.close();
  state.SetItemsProcessed(state.iterations() * kBodyLines);
}

TRAKMER_BENCH_EVERY_KIND(BM_ReadRouteLine);
TRAKMER_BENCH_EVERY_KIND(BM_WriteRouteLine);
TRAKMER_BENCH_EVERY_KIND(BM_WriteRouteLineBuffered);

}  // namespace
}  // namespace trakmer

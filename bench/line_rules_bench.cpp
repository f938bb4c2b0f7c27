#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_lines.h"
#include "modules/line_rules.h"
#include "modules/module_context.h"

namespace trakmer {
namespace {

constexpr int kBodyLines = 2000;

// A module that starts well into the route, so that every shift carries.
constexpr std::int32_t kStartPosition = 12 * kPositionPerLength;

// The rules alone, on lines already read: each line is copied in, as the
// copier's read would leave it, and the route is written to memory.
void BM_ApplyLineRules(benchmark::State& state, BenchLineKind kind) {
  const std::vector<RouteLine> lines = benchParsedLines(benchModuleBody(kind, kBodyLines));
  BenchRandom source;
  RunState run(source);
  TextReader module = TextReader::fromString("");
  std::string route;
  TextWriter writer(&route);
  ModuleContext context(module, writer, run, kStartPosition);
  SpeedClass nextAspect = pickWeighted(source, standardAspectDraw);
  RouteLine line;
  for (auto _ : state) {
    route.clear();
    for (const RouteLine& read : lines) {
      line = read;
      applyLineRules(context, line, nextAspect, false);
    }
    benchmark::DoNotOptimize(route.data());
  }
  state.SetItemsProcessed(state.iterations() * kBodyLines);
}

// The copier's loop without the console: read a line, apply the rules.
void BM_ModuleBody(benchmark::State& state, BenchLineKind kind) {
  const std::string body = benchModuleBody(kind, kBodyLines);
  BenchRandom source;
  RunState run(source);
  TextReader module = TextReader::fromString(body);
  std::string route;
  TextWriter writer(&route);
  ModuleContext context(module, writer, run, kStartPosition);
  SpeedClass nextAspect = pickWeighted(source, standardAspectDraw);
  RouteLine line;
  for (auto _ : state) {
    route.clear();
    module.rewind();
    while (!module.atEnd()) {
      readRouteLine(line, module);
      applyLineRules(context, line, nextAspect, false);
    }
    benchmark::DoNotOptimize(route.data());
  }
  state.SetItemsProcessed(state.iterations() * kBodyLines);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(body.size()));
}

TRAKMER_BENCH_EVERY_KIND(BM_ApplyLineRules);
TRAKMER_BENCH_EVERY_KIND(BM_ModuleBody);

}  // namespace
}  // namespace trakmer

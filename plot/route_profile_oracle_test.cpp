// The picture's speed records and limit zones, held to what the generator
// wrote: routes of random modules, made by the copier, read back by the plot.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "console/console.h"
#include "modules/module_copier.h"
#include "plot/route_profile.h"
#include "rules/random.h"
#include "rules/route_codes.h"
#include "rules/run_state.h"
#include "testing/module_maker.h"

namespace trakmer {
namespace {

// "kind@position" of each record, for a failure's message.
std::string recordsOf(const RouteProfile& profile) {
  std::string text;
  for (const SpeedRecord& record : profile.records) {
    text += std::string(recordKindName(record.kind)) + "@" + std::to_string(record.position) + " ";
  }
  return text;
}

struct Made {
  std::string route;
  RouteSummary summary;
};

// A route of `modules` random modules, each after its "//name" line as the
// driver writes it, copied with the draws of `seed`.
Made makeRoute(std::uint64_t seed, int modules) {
  XoshiroRandom source(seed, Reseeding::keepSequence);
  RunState run(source);
  run.trainKind = seed % 2 == 0 ? TrainKind::stopping : TrainKind::fast;
  Made made;
  SilentBuffer silence;
  std::ostream console(&silence);
  {
    TextWriter route(&made.route);
    std::uint32_t distance = 0;
    for (int m = 0; m < modules; ++m) {
      const std::string name = "m" + std::to_string(m) + ".dat";
      route.write(moduleNameLine(name));
      TextReader module = TextReader::fromString(
          makeModule(seed * 16 + static_cast<std::uint64_t>(m), {.zoneBelowDirective = false}),
          name);
      copyModule(module, route, distance, run, console);
    }
    route.close();
  }
  made.summary = run.summary;
  return made;
}

TEST(RouteProfileOracle, HoldsExactlyTheRecordsAndZonesTheGeneratorWrote) {
  for (std::uint64_t seed = 1; seed <= 2000; ++seed) {
    const Made made = makeRoute(seed, 6);
    TextReader file = TextReader::fromString(made.route, "trasa.dat");
    const RouteProfile profile = readRouteProfile(file);
    std::uint32_t opened = 0;
    for (const SpeedRecord& record : profile.records) opened += record.kind == RecordKind::zoneOpen;
    ASSERT_EQ(profile.records.size(), made.summary.speedRecords)
        << "seed " << seed << "\n"
        << made.route << recordsOf(profile);
    ASSERT_EQ(opened, made.summary.limitZones) << "seed " << seed << "\n"
                                               << made.route << recordsOf(profile);
  }
}

}  // namespace
}  // namespace trakmer

/*
 * Checks that background workers write the same route, byte for byte, as copying each module in
 * place. The fixture writes three module files to a scratch directory and builds routes from them;
 * one helper makes the reference text with copyModule, another hands the modules to CopyWorkers
 * and decides them itself. Both start from random sources of the same seed, so that text, summary,
 * speed and the next draw can be compared. Further tests cover a missing module, a full device and
 * workers that end without finish().
 */
#include "driver/copy_workers.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "modules/module_copier.h"
#include "platform/platform.h"
#include "platform/test_facts.h"
#include "routeline/run_time_stop_testing.h"
#include "routeline/scratch_dir.h"

namespace trakmer {
namespace {

constexpr FilePlaces kPlaces{0x0007, 0x0100};

// Module files of every size a route meets: one line for every rule, a header
// alone, and one whose part of the route takes many blocks, so that the copies
// after it wait for their turn with their blocks in hand.
class CopyWorkersTest : public testing::Test {
 protected:
  CopyWorkersTest() {
    std::string rules = "//*dlugosc\t2\r\n//*stac\t1\r\n";
    for (const char* line : {"'sem 100 1 2 3 a b c",
                             "//*sbl",
                             "'sem 200 1 2 3 a b c",
                             "'sp 300 1 2 3 a b c",
                             "//*os",
                             "'os 400 1 2 3 a b c",
                             "'szl 500 1 2 3 1 x",
                             "//*lim",
                             "'s 550 1 2 3 1 x",
                             "'z_p 600 1 2 120",
                             "'z_z 650 1",
                             "//% 50",
                             "'x 700 dropped",
                             "//**",
                             "'z_p 800 1 2",
                             "//*spsem",
                             "'sem 900 1 2 3 a b c",
                             "//*sz",
                             "'x 950 1 2 3 a b c",
                             "//*rob",
                             "'s 990 1 2 3 1 x",
                             "  odd\t line  @ cut"}) {
      rules += std::string(line) + "\r\n";
    }
    std::string big = "//*dlugosc\t1\r\n//*stac\t0\r\n";
    for (int i = 0; i < 20000; ++i) {
      big += (i % 10 == 5 ? "'sem\t" : "'tor\t") + std::to_string(i * 5) + "\t1\t3\t0\t2\r\n";
    }
    modules_ = {dir_.file("rules.dat"), dir_.file("big.dat"), dir_.file("header.dat")};
    dir_.put("rules.dat", rules);
    dir_.put("big.dat", big);
    dir_.put("header.dat", "//*dlugosc\t1\r\n//*stac\t2\r\n");
  }

  // The module files of a route of `count` modules.
  std::vector<std::string> route(int count) const {
    std::vector<std::string> names;
    // Each group of three holds all three files, and i / 3 shifts the order by one from group to
    // group: indexes 0 1 2, then 1 2 0, then 2 0 1.
    for (int i = 0; i < count; ++i) names.push_back(modules_[(i * 7 + i / 3) % modules_.size()]);
    return names;
  }

  static std::string comment(const std::string& name) { return "//" + name + "\r\n"; }

  // Where two routes part, for a failure message: their whole texts are too
  // long to print.
  static std::string firstDifference(const std::string& got, const std::string& expected) {
    std::size_t at = 0;
    while (at < got.size() && at < expected.size() && got[at] == expected[at]) ++at;
    // The search starts before `at`, so a line end that itself differs does not count as the start
    // of the line; at 0 there is nothing before it, and at - 1 would wrap around. With "ab\ncd"
    // against "ab\ncx", `at` is 4, the line end is at 2 and both excerpts start at 3. `from` never
    // passes `at`, so substr stays within both texts.
    const std::size_t line = expected.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t from = line == std::string::npos ? 0 : line + 1;
    return "byte " + std::to_string(at) + " of " + std::to_string(expected.size()) + ": got \"" +
           got.substr(from, 60) + "\", expected \"" + expected.substr(from, 60) + "\"";
  }

  // The route that copies in place make of `names`, drawing from `source`.
  static std::string copiedInPlace(const std::vector<std::string>& names, RunState& run) {
    std::string bytes;
    TextWriter route(&bytes);
    std::ostringstream console;
    std::uint32_t distance = 0;
    for (const std::string& name : names) {
      route.write(comment(name));
      TextReader module(name, kPlaces);
      copyModule(module, route, distance, run, console);
    }
    return bytes;
  }

  // Hands every module of `names` to `workers` and decides it in place.
  static void copyByWorkers(CopyWorkers& workers, const std::vector<std::string>& names,
                            RunState& run, std::ostream& console) {
    std::uint32_t distance = 0;
    for (const std::string& name : names) {
      TextReader module(name, kPlaces);
      // The copy is ordered before decideModule runs, since it needs the distance, the run and the
      // random source as they stand at the start of this module. The clone lets the worker draw
      // without moving the source that the decisions use.
      workers.copy(module.name(), comment(name), distance, run, run.randomSource.clone());
      decideModule(module, distance, run, console);
    }
  }

  // The route that `count` workers make of `names` beside the decisions;
  // unfinished, as when the deciding thread stops the run, when not `finish`.
  static std::string copiedByWorkers(int count, const std::vector<std::string>& names,
                                     RunState& run, bool finish) {
    std::string bytes;
    TextWriter routeFile(&bytes);
    std::ostringstream console;
    {
      // The inner block ends the workers before `bytes` is returned. Without finish() it is their
      // destructor alone that winds them up.
      CopyWorkers workers(routeFile, kPlaces, count);
      copyByWorkers(workers, names, run, console);
      if (finish) workers.finish();
    }
    return bytes;
  }

  ScratchDir dir_;
  std::vector<std::string> modules_;
};

TEST_F(CopyWorkersTest, RouteIsTheOneThatCopiesInPlaceMake) {
  for (const int count : {1, 2, 4}) {
    XoshiroRandom inPlaceDraws(5, Reseeding::keepSequence);
    RunState inPlace(inPlaceDraws);
    const std::string expected = copiedInPlace(route(30), inPlace);

    XoshiroRandom draws(5, Reseeding::keepSequence);
    RunState run(draws);
    const std::string bytes = copiedByWorkers(count, route(30), run, true);
    EXPECT_TRUE(bytes == expected) << count << " workers, " << firstDifference(bytes, expected);
    EXPECT_TRUE(run.summary == inPlace.summary) << count;
    EXPECT_TRUE(run.speed == inPlace.speed) << count;
    // Equal next draws show that the deciding side left its source where the copies in place left
    // theirs, having drawn neither more nor less.
    EXPECT_EQ(draws.uniform(1000), inPlaceDraws.uniform(1000)) << count;
  }
}

TEST_F(CopyWorkersTest, FailedCopyStopsTheRunWithItsOwnStop) {
  const std::string missing = dir_.file("missing.dat");
  // The reference is the stop that opening the same missing file in place gives, with the same
  // places.
  const RunTimeStop expected = stopOf([&] { TextReader module(missing, kPlaces); });
  ASSERT_NE(expected.code, -1);
  XoshiroRandom draws(5, Reseeding::keepSequence);
  RunState run(draws);
  std::string bytes;
  TextWriter routeFile(&bytes);
  const RunTimeStop stop = stopOf([&] {
    // The stop may come out of a copy() call or out of finish(), so all of them stand inside the
    // lambda; leaving it also destroys the workers.
    CopyWorkers workers(routeFile, kPlaces, 2);
    workers.copy(modules_[0], comment(modules_[0]), 0, run, draws.clone());
    workers.copy(missing, comment(missing), 2, run, draws.clone());
    workers.finish();
  });
  EXPECT_EQ(stop.code, expected.code);
  EXPECT_EQ(stop.place.operation, expected.place.operation);
  EXPECT_STREQ(stop.what(), expected.what());
}

TEST_F(CopyWorkersTest, FullDiskStopsTheRunAsAWriteInPlaceWould) {
  const std::string full = platform::alwaysFullDevice();
  if (full.empty()) GTEST_SKIP() << "no device here that is always full";
  platform::SystemError error;
  const platform::FileHandle file = platform::createForWriting(full, error);
  ASSERT_NE(file, platform::kNoFile) << error.reason;
  TextWriter routeFile(TextWriter::InBackground{}, file, full, kPlaces);
  XoshiroRandom draws(5, Reseeding::keepSequence);
  RunState run(draws);
  std::ostringstream console;
  const RunTimeStop stop = stopOf([&] {
    CopyWorkers workers(routeFile, kPlaces, 2);
    // Sixty modules hold big.dat twenty times, which gives the device plenty of text to refuse.
    // The write runs in the background, so the error may show as late as close(), which is
    // therefore inside the lambda too.
    copyByWorkers(workers, route(60), run, console);
    workers.finish();
    routeFile.close();
  });
  EXPECT_EQ(stop.code, kDiskWriteError);
  EXPECT_EQ(stop.place.operation, 0x0102);
}

TEST_F(CopyWorkersTest, WorkersLeftUnfinishedEndWithTheRouteWholeUpToWhereTheyStopped) {
  XoshiroRandom inPlaceDraws(5, Reseeding::keepSequence);
  RunState inPlace(inPlaceDraws);
  const std::string expected = copiedInPlace(route(12), inPlace);

  XoshiroRandom draws(5, Reseeding::keepSequence);
  RunState run(draws);
  const std::string bytes = copiedByWorkers(2, route(12), run, false);
  // How far the workers get is not fixed, so any beginning of the expected route passes, even an
  // empty one; a text longer than the expected route fails.
  EXPECT_TRUE(expected.compare(0, bytes.size(), bytes) == 0) << firstDifference(bytes, expected);
}

TEST(CopyWorkers, WorkersForAMachine) {
  // Up to two processors give no workers, 3 and 5 give one fewer than the processors, and 64 gives
  // no more than 4.
  const struct {
    unsigned processors;
    int workers;
  } cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 2}, {5, 4}, {64, 4}};
  for (const auto& c : cases) {
    EXPECT_EQ(CopyWorkers::workersFor(c.processors), c.workers) << c.processors;
  }
}

}  // namespace
}  // namespace trakmer

// The store of a run's modules: a module taken again is read from memory, not
// from its file, with the same lines; what does not fit is read from the file
// every time.

#include "modules/module_store.h"

#include <gtest/gtest.h>

#include <string>

#include "console/run_time_stop.h"
#include "platform/platform.h"
#include "testing/scratch_dir.h"

namespace trakmer {
namespace {

constexpr FilePlaces kPlaces{3, 0x0100};

// Every line of `module`, each followed by "|", and its name on disk.
std::string linesOf(TextReader module) {
  std::string lines = module.name() + ":";
  while (!module.atEnd()) {
    lines.append(module.readLineView(255));
    lines += "|";
  }
  return lines;
}

// The stop message of opening `name` through `store`, or "no stop".
std::string openStop(ModuleStore& store, const std::string& name) {
  try {
    store.open(name, kPlaces);
  } catch (const RunTimeStop& stop) {
    return stopMessage(stop);
  }
  return "no stop";
}

class ModuleStoreTest : public ::testing::Test {
 protected:
  // Runs in the scratch folder, where a run finds its modules.
  void SetUp() override {
    platform::SystemError error;
    ASSERT_TRUE(platform::changeDirectory(dir_.path(), error)) << error.reason;
  }
  void TearDown() override {
    platform::SystemError error;
    platform::changeDirectory(home_, error);
  }

  std::string home_ = platform::currentDirectory();
  ScratchDir dir_;
};

const std::string kModule =
    "//*dlugosc\t1\r\n//*stac\t0\r\n'tor\t5\t1\r\n'sem\t7\t1\x1a'tor\t9\r\n";

TEST_F(ModuleStoreTest, AModuleTakenAgainIsReadFromMemory) {
  dir_.put("m.dat", kModule);
  ModuleStore store;
  const std::string first = linesOf(store.open("m.dat", kPlaces));
  EXPECT_EQ(first, "m.dat://*dlugosc\t1|//*stac\t0|'tor\t5\t1|'sem\t7\t1|");
  EXPECT_EQ(store.heldBytes(), kModule.size());
  // Neither a changed file nor a missing one reaches the run: it is not opened again.
  dir_.put("m.dat", "'tor\t1\r\n");
  EXPECT_EQ(linesOf(store.open("m.dat", kPlaces)), first);
  ASSERT_TRUE(platform::removeFile("m.dat"));
  EXPECT_EQ(linesOf(store.open("m.dat", kPlaces)), first);
}

TEST_F(ModuleStoreTest, WhatDoesNotFitIsReadFromItsFileEveryTime) {
  // A line of 100 characters, then a CR LF: a module of 2000 lines is larger
  // than a reader's buffer.
  const std::string line = std::string(100, 'a') + "\r\n";
  std::string large;
  for (int i = 0; i < 2000; ++i) large += line;
  const struct {
    const char* name;
    std::string bytes;
    std::size_t capacity;
  } cases[] = {
      {"beyond the capacity", kModule, kModule.size() - 1},
      {"beyond a reader's buffer", large, ModuleStore::kCapacity},
  };
  for (const auto& c : cases) {
    dir_.put("m.dat", c.bytes);
    ModuleStore store(c.capacity);
    EXPECT_EQ(linesOf(store.open("m.dat", kPlaces)),
              linesOf(TextReader::fromString(c.bytes, "m.dat")))
        << c.name;
    EXPECT_EQ(store.heldBytes(), 0u) << c.name;
    ASSERT_TRUE(platform::removeFile("m.dat"));
    EXPECT_EQ(openStop(store, "m.dat").substr(0, 18), "Runtime error 002 ") << c.name;
  }
}

TEST_F(ModuleStoreTest, AModuleThatCannotBeOpenedStopsTheRunEveryTime) {
  ModuleStore store;
  EXPECT_EQ(openStop(store, "brak.dat"), "Runtime error 002 at 0003:0101.\r\n");
  EXPECT_EQ(openStop(store, "brak.dat"), "Runtime error 002 at 0003:0101.\r\n");
  dir_.put("brak.dat", kModule);
  EXPECT_EQ(openStop(store, "brak.dat"), "no stop");
}

TEST_F(ModuleStoreTest, AKeptModuleKeepsTheNameItWasFoundBy) {
  dir_.put("Stacja1.DAT", kModule);
  ModuleStore store;
  const TextReader first = store.open("stacja1.dat", kPlaces);
  const TextReader again = store.open("stacja1.dat", kPlaces);
  EXPECT_EQ(again.name(), first.name());
  EXPECT_EQ(again.foundIgnoringCase(), first.foundIgnoringCase());
  EXPECT_EQ(linesOf(store.open("stacja1.dat", kPlaces)),
            linesOf(TextReader::fromString(kModule, first.name())));
}

}  // namespace
}  // namespace trakmer

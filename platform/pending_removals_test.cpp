// The temporary files and lines that an interrupt takes care of, on every system.
#include "platform/pending_removals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trakmer::platform {
namespace {

// Windows takes names of more than 32000 characters where long names are on:
// every one of them is removed, and the line names its target whole.
TEST(PendingRemovals, TakeNamesOfAnyLength) {
  PendingRemoval slots[2];
  InterruptLines lines;
  ASSERT_TRUE(storeInterrupted(lines));
  const std::string temporary = std::string(40000, 'd') + "\\.trakmer-abcdef";
  const std::string target = std::string(40000, 'd') + "\\trasa.dat";
  ASSERT_EQ(takeRemovalSlot(slots, temporary, target), 0);
  std::vector<std::string> removed;
  const std::string_view line =
      removePending(slots, lines, [&](const char* name) { removed.push_back(name); });
  EXPECT_EQ(removed, std::vector<std::string>{temporary});
  EXPECT_EQ(line, "trakmer: interrupted; " + target + " stays as it was\r\n");
  giveBackRemovalSlot(slots, 0);
  removed.clear();
  EXPECT_EQ(removePending(slots, lines, [&](const char* name) { removed.push_back(name); }),
            "trakmer: interrupted\r\n");
  EXPECT_TRUE(removed.empty());
}

TEST(PendingRemovals, SeedLineComesOnALineOfItsOwn) {
  InterruptLines lines;
  EXPECT_EQ(interruptOutput(lines), "");
  // A seed line with the modules of --without is long.
  const std::string seed =
      "seed: 18446744073709551615 --without szlak0a.dat --without konc0b.dat --without x.dat\r\n";
  storeOutput(lines, seed);
  EXPECT_EQ(interruptOutput(lines), seed);
  lines.outputMidLine = true;
  EXPECT_EQ(interruptOutput(lines), "\r\n" + seed);
  storeOutput(lines, "");
  EXPECT_EQ(interruptOutput(lines), "");
}

}  // namespace
}  // namespace trakmer::platform

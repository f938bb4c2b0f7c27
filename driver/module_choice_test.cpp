/*
 * Checks with scripted draws that a transition comes from the list of the family being left,
 * switches the family, and gives way to an ordinary module when that list is empty.
 */
#include "driver/module_choice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "testing/scripted_random.h"

namespace trakmer {
namespace {

TEST(ModuleChoice, TransitionsFlipTheFamily) {
  ModuleCatalogue catalogue;
  catalogue.transitionList[0].slots[0] = std::string_view("t0a");
  catalogue.transitionList[0].slots[1] = std::string_view("t0b");
  catalogue.transitionList[0].count = 2;
  catalogue.transitionList[1].slots[0] = std::string_view("t1");
  catalogue.transitionList[1].count = 1;
  catalogue.ordinaryList[0].slots[0] = std::string_view("o0");
  catalogue.ordinaryList[0].count = 1;
  // In turn these take t0b, t1 and o0.
  ScriptedRandom script{1, 0, 0};
  RouteVariant family = 0;
  EXPECT_EQ(pickTransitionModule(catalogue, family, script), "t0b");
  EXPECT_EQ(family, 1);
  EXPECT_EQ(pickTransitionModule(catalogue, family, script), "t1");
  EXPECT_EQ(family, 0);
  // Switching the family before choosing the list would give the ranges 1, 2 instead.
  EXPECT_EQ(script.ranges, (std::vector<std::uint16_t>{2, 1}));
  catalogue.transitionList[0].count = 0;  // none to take: an ordinary module, same family
  EXPECT_EQ(pickTransitionModule(catalogue, family, script), "o0");
  EXPECT_EQ(family, 0);
}

}  // namespace
}  // namespace trakmer

#include "driver/module_choice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "testing/scripted_random.h"

namespace trakmer {
namespace {

TEST(ModuleChoice, TransitionsFlipTheVariant) {
  ModuleCatalogue catalogue;
  catalogue.transitionList[0].slots[0] = std::string_view("t0a");
  catalogue.transitionList[0].slots[1] = std::string_view("t0b");
  catalogue.transitionList[0].count = 2;
  catalogue.transitionList[1].slots[0] = std::string_view("t1");
  catalogue.transitionList[1].count = 1;
  catalogue.ordinaryList[0].slots[0] = std::string_view("o0");
  catalogue.ordinaryList[0].count = 1;
  ScriptedRandom script{1, 0, 0};
  RouteVariant variant = 0;
  EXPECT_EQ(pickTransitionModule(catalogue, variant, script), "t0b");
  EXPECT_EQ(variant, 1);
  EXPECT_EQ(pickTransitionModule(catalogue, variant, script), "t1");
  EXPECT_EQ(variant, 0);
  EXPECT_EQ(script.ranges, (std::vector<std::uint16_t>{2, 1}));
  catalogue.transitionList[0].count = 0;  // none to take: an ordinary module, same family
  EXPECT_EQ(pickTransitionModule(catalogue, variant, script), "o0");
  EXPECT_EQ(variant, 0);
}

}  // namespace
}  // namespace trakmer

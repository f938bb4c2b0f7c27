// Reads arbitrary bytes as the module catalogue. Every list holds fewer
// entries than it has slots, its entries fill the slots from the first one
// and are never empty, the slots behind them stay empty, and so every pick
// from a list that has entries names a module, whatever the draw.
#include <cstdint>
#include <memory>
#include <string>

#include "driver/module_choice.h"
#include "fuzz/fuzz_input.h"
#include "pack/catalogue.h"

namespace trakmer {
namespace {

// Draws the highest value of every range, or the lowest: the two ends of a list.
class EndDraw final : public RandomSource {
 public:
  explicit EndDraw(bool highest) : highest_(highest) {}
  std::uint16_t uniform(std::uint16_t n) override {
    require(n >= 1, "a draw from an empty range");
    return highest_ ? n - 1 : 0;
  }
  void reseed() override {}

 private:
  bool highest_;
};

template <std::size_t Slots>
void checkList(const CatalogueList<Slots>& list) {
  require(list.count < Slots, "a list takes one entry fewer than it has slots");
  for (std::size_t slot = 0; slot < Slots; ++slot) {
    require(list.slots[slot].empty() == (slot >= list.count),
            "entries fill the slots from the first, and only they are filled");
  }
}

template <std::size_t Slots>
bool hasEntries(const std::array<CatalogueList<Slots>, 2>& lists, RouteVariant family) {
  return lists[static_cast<std::size_t>(family)].count > 0;
}

void checkPicks(const ModuleCatalogue& catalogue, RandomSource& source) {
  for (RouteVariant family = 0; family <= 1; ++family) {
    if (hasEntries(catalogue.startList, family))
      require(!pickStartModule(catalogue, family, source).empty(), "a start pick names a module");
    if (hasEntries(catalogue.ordinaryList, family))
      require(!pickOrdinaryModule(catalogue, family, source).empty(),
              "an ordinary pick names a module");
    if (hasEntries(catalogue.endList, family))
      require(!pickEndModule(catalogue, family, source).empty(), "an end pick names a module");
    // Without a transition module of its own the family takes an ordinary one and stays.
    RouteVariant after = family;
    const bool transition = hasEntries(catalogue.transitionList, family);
    if (transition || hasEntries(catalogue.ordinaryList, family)) {
      require(!pickTransitionModule(catalogue, after, source).empty(),
              "a transition pick names a module");
      require(after == (transition ? 1 - family : family), "a transition switches the family");
    }
  }
}

}  // namespace
}  // namespace trakmer

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace trakmer;
  auto catalogue = std::make_unique<ModuleCatalogue>();
  TextReader file =
      TextReader::fromString(std::string(reinterpret_cast<const char*>(data), size), "moduly.dat");
  loadCatalogue(file, *catalogue);
  for (const auto& list : catalogue->startList) checkList(list);
  for (const auto& list : catalogue->ordinaryList) checkList(list);
  for (const auto& list : catalogue->transitionList) checkList(list);
  for (const auto& list : catalogue->endList) checkList(list);
  EndDraw lowest(false);
  EndDraw highest(true);
  checkPicks(*catalogue, lowest);
  checkPicks(*catalogue, highest);
  return 0;
}

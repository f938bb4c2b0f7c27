/*
 * Draws modules from the catalogue lists of the current family. The pickers share pickFrom, which
 * uses the list's count as the range of the draw, so the list must have entries; only the
 * transition picker handles an empty one, by falling back to an ordinary module.
 */
#include "driver/module_choice.h"

namespace trakmer {

namespace {

template <std::size_t Slots>
ModuleName pickFrom(const CatalogueList<Slots>& list, RandomSource& source) {
  return list.slots[random(source, list.count)];
}

}  // namespace

ModuleName pickStartModule(const ModuleCatalogue& catalogue, RouteVariant family,
                           RandomSource& source) {
  return pickFrom(catalogue.startList[family], source);
}

ModuleName pickOrdinaryModule(const ModuleCatalogue& catalogue, RouteVariant family,
                              RandomSource& source) {
  return pickFrom(catalogue.ordinaryList[family], source);
}

ModuleName pickEndModule(const ModuleCatalogue& catalogue, RouteVariant family,
                         RandomSource& source) {
  return pickFrom(catalogue.endList[family], source);
}

ModuleName pickTransitionModule(const ModuleCatalogue& catalogue, RouteVariant& family,
                                RandomSource& source) {
  const auto& transitions = catalogue.transitionList[family];
  if (transitions.count == 0) return pickOrdinaryModule(catalogue, family, source);
  // `transitions` was bound before the switch, so the draw below still uses the list of the family
  // being left.
  family = 1 - family;
  return pickFrom(transitions, source);
}

}  // namespace trakmer

/*
 * Picks the modules of a route by drawing an index into one catalogue list of the family in force.
 * The start, ordinary and end picks only read the variant; the transition pick also changes it, so
 * later picks use the other family's lists.
 */
#include "driver/module_choice.h"

namespace trakmer {

namespace {

// The list must have entries: the count is the range of the draw, and nothing here checks it for
// zero.
template <std::size_t Slots>
ModuleName pickFrom(const CatalogueList<Slots>& list, RandomSource& source) {
  return list.slots[random(source, list.count)];
}

}  // namespace

ModuleName pickStartModule(const ModuleCatalogue& catalogue, RouteVariant variant,
                           RandomSource& source) {
  return pickFrom(catalogue.startList[variant], source);
}

ModuleName pickOrdinaryModule(const ModuleCatalogue& catalogue, RouteVariant variant,
                              RandomSource& source) {
  return pickFrom(catalogue.ordinaryList[variant], source);
}

ModuleName pickEndModule(const ModuleCatalogue& catalogue, RouteVariant variant,
                         RandomSource& source) {
  return pickFrom(catalogue.endList[variant], source);
}

ModuleName pickTransitionModule(const ModuleCatalogue& catalogue, RouteVariant& variant,
                                RandomSource& source) {
  // Bound before the variant flips, so the final draw still uses the old family's list.
  const auto& transitions = catalogue.transitionList[variant];
  if (transitions.count == 0) return pickOrdinaryModule(catalogue, variant, source);
  variant = 1 - variant;
  return pickFrom(transitions, source);
}

}  // namespace trakmer

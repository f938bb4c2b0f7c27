#ifndef TRAKMER_DRIVER_MODULE_CHOICE_H_
#define TRAKMER_DRIVER_MODULE_CHOICE_H_

#include "pack/catalogue.h"
#include "rules/random.h"

namespace trakmer {

// The family of catalogue lists in use: 0 or 1.
using RouteVariant = int;

// A random entry of the list of that kind for `family`; every entry is
// equally likely. One draw each.
ModuleName pickStartModule(const ModuleCatalogue& catalogue, RouteVariant family,
                           RandomSource& source);
ModuleName pickOrdinaryModule(const ModuleCatalogue& catalogue, RouteVariant family,
                              RandomSource& source);
ModuleName pickEndModule(const ModuleCatalogue& catalogue, RouteVariant family,
                         RandomSource& source);

// A random transition module of `family`, which then switches to the other
// family. When the family has no transition module, an ordinary module of the
// same family is taken and the family stays.
ModuleName pickTransitionModule(const ModuleCatalogue& catalogue, RouteVariant& family,
                                RandomSource& source);

}  // namespace trakmer

#endif  // TRAKMER_DRIVER_MODULE_CHOICE_H_

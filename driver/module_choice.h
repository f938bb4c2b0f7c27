#ifndef TRAKMER_DRIVER_MODULE_CHOICE_H_
#define TRAKMER_DRIVER_MODULE_CHOICE_H_

#include "pack/catalogue.h"
#include "rules/random.h"

namespace trakmer {

// The family of catalogue lists in use: 0 or 1.
using RouteVariant = int;

// A random entry of the list of that kind for `variant`; every entry is
// equally likely. One draw each.
ModuleName pickStartModule(const ModuleCatalogue& catalogue, RouteVariant variant,
                           RandomSource& source);
ModuleName pickOrdinaryModule(const ModuleCatalogue& catalogue, RouteVariant variant,
                              RandomSource& source);
ModuleName pickEndModule(const ModuleCatalogue& catalogue, RouteVariant variant,
                         RandomSource& source);

// A random transition module of `variant`, which then switches to the other
// family. When the variant has no transition module, an ordinary module of the
// same variant is taken and the variant stays.
ModuleName pickTransitionModule(const ModuleCatalogue& catalogue, RouteVariant& variant,
                                RandomSource& source);

}  // namespace trakmer

#endif  // TRAKMER_DRIVER_MODULE_CHOICE_H_

#ifndef TRAKMER_DRIVER_FORCED_MODULE_H_
#define TRAKMER_DRIVER_FORCED_MODULE_H_

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "pack/catalogue.h"
#include "rules/run_state.h"

namespace trakmer {

// A module that the route takes as early as the catalogue allows (--with),
// for a module author who wants to drive it now: the kind of list it is taken
// from and the families whose list of that kind holds it.
struct ForcedModule {
  ModuleName name;
  ModuleKind kind = ModuleKind::start;
  std::array<bool, kFamilies> inFamily{};
};

// Where a forced module stands in the route, in units of module length.
struct ForcedPlace {
  std::uint32_t from = 0;
  std::uint32_t to = 0;
};

// Finds `name` in `catalogue` as early as a route can take it: from a start
// list, else from an ordinary or transition list (which comes right after the
// start), else from an end list (which ends a route of the start and itself).
// Nothing when the catalogue does not hold it: then `refusal` says so, naming
// the entries that differ from `name` only in letter case or by one character.
// REQUIRES: no start list is empty (a run refuses such a catalogue first).
std::optional<ForcedModule> findForcedModule(const ModuleCatalogue& catalogue,
                                             const std::string& name, std::string& refusal);

// The family of a route that takes `module`: `drawn` where its lists of that
// family hold it, else the other.
int forcedFamily(const ForcedModule& module, int drawn);

// The entries of `catalogue` that `name` may have been meant for: those that
// differ from it only in letter case or by one character, listed ("a, b"),
// each once; empty when there is none.
std::string likelyMeant(const ModuleCatalogue& catalogue, std::string_view name);

// The line that tells where the forced module stands: its name and the km of
// its start and end.
std::string forcedPlaceText(const ForcedModule& module, const ForcedPlace& place);

}  // namespace trakmer

#endif  // TRAKMER_DRIVER_FORCED_MODULE_H_

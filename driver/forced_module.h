#ifndef TRAKMER_DRIVER_FORCED_MODULE_H_
#define TRAKMER_DRIVER_FORCED_MODULE_H_

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "console/refusal.h"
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
  std::string asked;  // the name as --with gave it, which may be longer than `name`
};

// The stretch of the route that a forced module takes, in units of module length.
struct ForcedStretch {
  std::uint32_t from = 0;
  std::uint32_t to = 0;
};

// Finds `name` in `catalogue` as early as a route can take it: from a start
// list, else from an ordinary or transition list (which comes right after the
// start), else from an end list (which ends a route of the length asked). A
// name longer than 12 characters is looked for as the generator reads the
// catalogue's entries, cut to 12 (see forcedNameNote). Nothing when the
// catalogue does not hold it (see noForcedModule).
std::optional<ForcedModule> findForcedModule(const ModuleCatalogue& catalogue,
                                             const std::string& name);

// The refusal of a run whose module of --with `name` findForcedModule does
// not find: it names the entries that differ from `name` only in letter case
// or by one edit.
Refusal noForcedModule(const ModuleCatalogue& catalogue, const std::string& name);

// The line that tells that the name --with gave was cut to the 12 characters
// of a catalogue entry to find the module; "" for a name that was not.
std::string forcedNameNote(const ForcedModule& module);

// The family of a route that takes `module`: `drawn` where its lists of that
// family hold it, else the other.
int forcedFamily(const ForcedModule& module, int drawn);

// True when the route ends with `module`, an end module, in place of a drawn one.
bool endsWithForced(const ForcedModule* module);

// The catalogue whose ordinary and transition modules a route that ends with
// the end module `module` takes: `catalogue` without the transition modules
// of a family whose end list holds `module` when the other family's does not,
// so that the route stays in a family that can end with it; an ordinary
// module comes in place of such a transition, as in a family without any.
ModuleCatalogue catalogueEndingWith(const ModuleCatalogue& catalogue, const ForcedModule& module);

// The entries of `catalogue` that `name` may have been meant for: those that
// differ from it only in letter case or by one character, listed ("a, b"),
// each once; empty when there is none.
std::string likelyMeant(const ModuleCatalogue& catalogue, std::string_view name);

// The line that tells where the forced module stands: its name and the km of
// its start and end.
std::string forcedStretchText(const ForcedModule& module, const ForcedStretch& stretch);

}  // namespace trakmer

#endif  // TRAKMER_DRIVER_FORCED_MODULE_H_

/*
 * Looks up one named module in the catalogue's lists and answers questions about how a route can
 * take it. The search settles the kind of list and the families that hold the name, and the later
 * functions work from that result: they pick the family, prepare the lists for a route that ends
 * with the module, and word the messages. A name that is not found leads to a refusal with similar
 * entries instead. Nothing here keeps state between calls.
 */
#include "driver/forced_module.h"

#include <set>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "console/diagnostics.h"
#include "driver/pack_files.h"
#include "driver/route_summary.h"
#include "messages/translation.h"
#include "pack/name_likeness.h"

namespace trakmer {

namespace {

// The two lists, one of each family, of a kind of module.
std::array<std::span<const ModuleName>, kFamilies> listsOf(const ModuleCatalogue& catalogue,
                                                           ModuleKind kind) {
  // The position in the array is the family number; findForcedModule relies on this when it fills
  // `inFamily`.
  return {listEntries(catalogue, listNumberOf(kind, 0)),
          listEntries(catalogue, listNumberOf(kind, 1))};
}

bool holds(std::span<const ModuleName> list, std::string_view name) {
  for (const ModuleName& entry : list) {
    // The match is exact, letter case included; near matches count only in likelyMeant.
    if (entry.view() == name) return true;
  }
  return false;
}

// The kinds of module, each as early in a route as it can stand: earliest first.
constexpr ModuleKind kKindsEarliestFirst[] = {ModuleKind::start, ModuleKind::ordinary,
                                              ModuleKind::transition, ModuleKind::end};

}  // namespace

std::string likelyMeant(const ModuleCatalogue& catalogue, std::string_view name) {
  // The set drops a name that stands in several lists and puts the rest in order.
  std::set<std::string> meant;
  for (const ModuleKind kind : kKindsEarliestFirst) {
    for (const auto& list : listsOf(catalogue, kind)) {
      for (const ModuleName& entry : list) {
        if (likelySameName(entry.view(), name)) meant.insert(entry.str());
      }
    }
  }
  return listed(std::vector<std::string>(meant.begin(), meant.end()));
}

std::optional<ForcedModule> findForcedModule(const ModuleCatalogue& catalogue,
                                             const std::string& name) {
  // As the generator reads the catalogue's entries: cut to 12 characters.
  const ModuleName wanted(name);
  for (const ModuleKind kind : kKindsEarliestFirst) {
    const auto lists = listsOf(catalogue, kind);
    ForcedModule module{
        wanted, kind, {holds(lists[0], wanted.view()), holds(lists[1], wanted.view())}, name};
    // The first kind with a match wins, so a name in both a start and an end list is taken as a
    // start module. A returned module thus has at least one family set.
    if (!module.inFamily[0] && !module.inFamily[1]) continue;
    // A start module is the start; any other kind comes after a start module
    // of its family, which every run has: it refuses an empty start list first.
    return module;
  }
  return std::nullopt;
}

Refusal noForcedModule(const ModuleCatalogue& catalogue, const std::string& name) {
  // The cut name is compared, so characters past the twelfth do not hide a likely entry; the
  // message still shows the name in full.
  const std::string meant = likelyMeant(catalogue, ModuleName(name).view());
  return Refusal{noRouteMade(meant.empty() ? tr("there is no module %s in %s", name, kCatalogueName)
                                           : tr("there is no module %s in %s (did you mean: %s?)",
                                                name, kCatalogueName, meant))};
}

std::string forcedNameNote(const ForcedModule& module) {
  if (module.asked.size() <= ModuleName::kCapacity) return "";
  return tr(
      "the name %s has more than %d characters; the generator reads only %s of %s, and the "
      "route takes that module",
      module.asked, ModuleName::kCapacity, module.name.str(), kCatalogueName);
}

int forcedFamily(const ForcedModule& module, int drawn) {
  // `1 - drawn` needs no check of its own, since findForcedModule sets at least one family.
  return module.inFamily[static_cast<std::size_t>(drawn)] ? drawn : 1 - drawn;
}

bool endsWithForced(const ForcedModule* module) {
  return module != nullptr && module->kind == ModuleKind::end;
}

ModuleCatalogue catalogueEndingWith(const ModuleCatalogue& catalogue, const ForcedModule& module) {
  ModuleCatalogue lists = catalogue;
  for (std::size_t family = 0; family < kFamilies; ++family) {
    // With `inFamily` {true, false} only family 0 loses its transitions; with {true, true} both
    // keep theirs, as either can end the route.
    if (module.inFamily[family] && !module.inFamily[1 - family])
      lists.transitionList[family].count = 0;
  }
  return lists;
}

std::string forcedStretchText(const ForcedModule& module, const ForcedStretch& stretch) {
  return tr("module %s on the route from %s to %s", module.name.str(), kmText(stretch.from),
            kmText(stretch.to));
}

}  // namespace trakmer

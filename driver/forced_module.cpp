#include "driver/forced_module.h"

#include <set>
#include <span>
#include <string_view>
#include <utility>

#include "modules/module_context.h"
#include "pack/name_likeness.h"

namespace trakmer {

namespace {

// The two lists, one of each family, of a kind of module.
template <std::size_t Slots>
std::array<std::span<const ModuleName>, 2> familiesOf(const std::array<CatalogueList<Slots>, 2>& lists) {
  return {lists[0].entries(), lists[1].entries()};
}

std::array<std::span<const ModuleName>, 2> listsOf(const ModuleCatalogue& catalogue, ModuleKind kind) {
  switch (kind) {
    case ModuleKind::start:
      return familiesOf(catalogue.startList);
    case ModuleKind::ordinary:
      return familiesOf(catalogue.ordinaryList);
    case ModuleKind::transition:
      return familiesOf(catalogue.transitionList);
    case ModuleKind::end:
      break;
  }
  return familiesOf(catalogue.endList);
}

bool holds(std::span<const ModuleName> list, std::string_view name) {
  for (const ModuleName& entry : list) {
    if (entry.view() == name) return true;
  }
  return false;
}

// The module's place among the kinds, as early in a route as each allows.
constexpr ModuleKind kKindsByPlace[] = {ModuleKind::start, ModuleKind::ordinary,
                                        ModuleKind::transition, ModuleKind::end};

// Entries of the catalogue that `name` may have been meant for.
std::string likelyMeant(const ModuleCatalogue& catalogue, std::string_view name) {
  std::set<std::string> meant;
  for (const ModuleKind kind : kKindsByPlace) {
    for (const auto& list : listsOf(catalogue, kind)) {
      for (const ModuleName& entry : list) {
        if (likelySameName(entry.view(), name)) meant.insert(entry.str());
      }
    }
  }
  std::string text;
  for (const std::string& entry : meant) text += (text.empty() ? "" : ", ") + entry;
  return text;
}

// "1.5 km": a unit of module length is half a kilometre.
std::string kmText(std::uint32_t units) {
  return std::to_string(units / 2) + (units % 2 != 0 ? ".5" : "") + " km";
}

}  // namespace

std::optional<ForcedModule> findForcedModule(const ModuleCatalogue& catalogue,
                                             const std::string& name, std::string& refusal) {
  const ModuleName wanted(name);
  if (name.size() <= ModuleName::kCapacity) {
    for (const ModuleKind kind : kKindsByPlace) {
      const auto lists = listsOf(catalogue, kind);
      ForcedModule module{wanted, kind, {holds(lists[0], name), holds(lists[1], name)}};
      if (!module.inFamily[0] && !module.inFamily[1]) continue;
      // A start module is the start; any other kind comes after a start module
      // of its family, which every run has: it refuses an empty start list first.
      return module;
    }
  }
  const std::string meant = likelyMeant(catalogue, name);
  refusal = "modulu " + name + " nie ma w moduly.dat" +
            (meant.empty() ? std::string() : " (czy chodzi o: " + meant + "?)") +
            "; trasa nie powstala";
  return std::nullopt;
}

int forcedFamily(const ForcedModule& module, int drawn) {
  return module.inFamily[static_cast<std::size_t>(drawn)] ? drawn : 1 - drawn;
}

std::string forcedPlaceText(const ForcedModule& module, const ForcedPlace& place) {
  return "modul " + module.name.str() + " na trasie od " + kmText(place.from) + " do " +
         kmText(place.to);
}

}  // namespace trakmer

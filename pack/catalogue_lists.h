#ifndef TRAKMER_PACK_CATALOGUE_LISTS_H_
#define TRAKMER_PACK_CATALOGUE_LISTS_H_

// The eight lists of the module catalogue "moduly.dat": which kind of module
// and which family each holds, where it stands in the file, how many entries
// it takes and what it is called. Named here once for the catalogue's reader,
// the choice of modules, the summary and the pack check.

#include <array>
#include <cstddef>
#include <string_view>

#include "messages/translation.h"

namespace trakmer {

// The four kinds of module a route is made of, in the order of the catalogue.
enum class ModuleKind { start, ordinary, transition, end };
inline constexpr std::size_t kModuleKinds = 4;

// Each kind has a list for each of the two families of modules (RouteVariant).
inline constexpr int kFamilies = 2;
inline constexpr int kCatalogueLists = 4 * kFamilies;

// What the lists of one kind are.
struct ListKind {
  std::string_view name;  // a message: in the program's messages, its summary and the findings
  std::size_t slots;      // the last slot is never filled: one entry fewer
  bool required;          // a route needs it; an empty transition list is allowed
};
inline constexpr std::array<ListKind, kModuleKinds> kListKinds{{
    {msg("start modules"), 50, true},
    {msg("ordinary modules"), 1000, true},
    {msg("transition modules"), 50, false},
    {msg("end modules"), 50, true},
}};

constexpr const ListKind& listKind(ModuleKind kind) {
  return kListKinds[static_cast<std::size_t>(kind)];
}

// The number (1 to 8) of the list of `kind` for `family`, in the order of the
// file: each kind in turn, family 0 before family 1.
constexpr int listNumberOf(ModuleKind kind, int family) {
  return kFamilies * static_cast<int>(kind) + family + 1;
}

// The kind and the family of the list numbered `list` (1 to 8).
constexpr ModuleKind kindAt(int list) { return static_cast<ModuleKind>((list - 1) / kFamilies); }
constexpr int familyAt(int list) { return (list - 1) % kFamilies; }

// The most entries that the list numbered `list` takes.
constexpr std::size_t mostEntries(int list) { return listKind(kindAt(list)).slots - 1; }

}  // namespace trakmer

#endif  // TRAKMER_PACK_CATALOGUE_LISTS_H_

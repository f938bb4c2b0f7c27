/*
 * Takes named entries out of a loaded catalogue in place, or tells why that cannot be done.
 * leaveOutModules checks every name first, so an unknown one returns with the catalogue untouched.
 * It then notes which lists have entries, closes the gaps in the lists of each family, and looks
 * for a required list that this has emptied. Names go through ModuleName before they are compared,
 * so both sides are cut alike.
 */
#include "driver/left_out_modules.h"

#include <algorithm>
#include <array>
#include <set>

#include "driver/forced_module.h"
#include "messages/translation.h"

namespace trakmer {

namespace {

template <std::size_t Slots>
void leaveOut(CatalogueList<Slots>& list, const std::set<std::string>& names) {
  // `kept` never runs ahead of `i`, so a copy overwrites only slots already read: with a, b, a, c
  // and a left out, b goes to slot 0, c to slot 1, and the count becomes 2.
  std::uint16_t kept = 0;
  for (std::uint16_t i = 0; i < list.count; ++i) {
    if (names.count(list.slots[i].str()) == 0) list.slots[kept++] = list.slots[i];
  }
  // The slots freed are empty again, as those of a list never filled.
  for (std::uint16_t i = kept; i < list.count; ++i) list.slots[i] = ModuleName();
  // Set last, because the loop that clears the freed slots runs up to the old count.
  list.count = kept;
}

bool inSomeList(const ModuleCatalogue& catalogue, const std::string& entry) {
  for (int listNumber = 1; listNumber <= kCatalogueLists; ++listNumber) {
    const auto entries = listEntries(catalogue, listNumber);
    if (std::any_of(entries.begin(), entries.end(),
                    [&](const ModuleName& name) { return name.view() == entry; }))
      return true;
  }
  return false;
}

}  // namespace

std::optional<LeaveOutProblem> leaveOutModules(ModuleCatalogue& catalogue,
                                               const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    if (!inSomeList(catalogue, ModuleName(name).str()))
      return LeaveOutProblem{name, likelyMeant(catalogue, name), 0};
  }
  // Noted before the lists shrink: afterwards a list emptied here looks the same as one that was
  // empty in the file.
  std::array<bool, kCatalogueLists> hadEntries{};
  for (int listNumber = 1; listNumber <= kCatalogueLists; ++listNumber)
    hadEntries[static_cast<std::size_t>(listNumber - 1)] =
        !listEntries(catalogue, listNumber).empty();
  const std::vector<std::string> entries = leftOutEntries(names);
  const std::set<std::string> leftOut(entries.begin(), entries.end());
  for (std::size_t family = 0; family < kFamilies; ++family) {
    leaveOut(catalogue.startList[family], leftOut);
    leaveOut(catalogue.ordinaryList[family], leftOut);
    leaveOut(catalogue.transitionList[family], leftOut);
    leaveOut(catalogue.endList[family], leftOut);
  }
  // A list that was empty before is the catalogue's own fault, which a run
  // reports as it always has.
  for (int listNumber = 1; listNumber <= kCatalogueLists; ++listNumber) {
    // Lists are tried in number order, so the lowest one emptied is reported: a module that is the
    // sole entry of lists 7 and 8 gives 7.
    if (listKind(kindAt(listNumber)).required &&
        hadEntries[static_cast<std::size_t>(listNumber - 1)] &&
        listEntries(catalogue, listNumber).empty())
      return LeaveOutProblem{"", "", listNumber};
  }
  return std::nullopt;
}

std::string leaveOutMessage(const LeaveOutProblem& problem) {
  // List numbers start at 1, so 0 means that the problem is a name.
  if (problem.emptiedList != 0) {
    return tr("--without: %s of %s is left empty", listDescription(problem.emptiedList),
              kCatalogueName);
  }
  if (problem.meant.empty())
    return tr("--without: there is no module %s in %s", problem.name, kCatalogueName);
  return tr("--without: there is no module %s in %s (did you mean: %s?)", problem.name,
            kCatalogueName, problem.meant);
}

std::vector<std::string> leftOutEntries(const std::vector<std::string>& names) {
  std::vector<std::string> entries;
  for (const std::string& name : names) {
    const std::string entry = ModuleName(name).str();
    // Searching the result keeps the order given, which a set would lose; names that differ only
    // after the cut become one entry.
    if (std::find(entries.begin(), entries.end(), entry) == entries.end()) entries.push_back(entry);
  }
  return entries;
}

}  // namespace trakmer

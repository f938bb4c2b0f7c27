#ifndef TRAKMER_PACK_CATALOGUE_H_
#define TRAKMER_PACK_CATALOGUE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/text_file.h"
#include "pack/catalogue_lists.h"
#include "routeline/route_line.h"
#include "routeline/route_units.h"

namespace trakmer {

// The file name of the catalogue.
inline constexpr std::string_view kCatalogueName = "moduly.dat";

// A module file name as the catalogue gives it: at most 12 characters.
using ModuleName = ShortText<kModuleNameLength>;

// One list of the catalogue. The last slot is never filled: a list of 50 slots
// takes at most 49 entries.
template <std::size_t Slots>
struct CatalogueList {
  std::array<ModuleName, Slots> slots;
  std::uint16_t count = 0;

  std::span<const ModuleName> entries() const { return {slots.data(), count}; }
};

// The lists of one kind, one for each family (0 and 1).
template <ModuleKind Kind>
using CatalogueLists = std::array<CatalogueList<listKind(Kind).slots>, kFamilies>;

// The eight lists of "moduly.dat", two families (0 and 1) of each kind.
struct ModuleCatalogue {
  CatalogueLists<ModuleKind::start> startList;
  CatalogueLists<ModuleKind::ordinary> ordinaryList;
  CatalogueLists<ModuleKind::transition> transitionList;
  CatalogueLists<ModuleKind::end> endList;
};

// The entries of the list numbered `listNumber` (1 to 8) of `catalogue`.
std::span<const ModuleName> listEntries(const ModuleCatalogue& catalogue, int listNumber);

// Where the catalogue reader found each part of a list, for the pack check:
// what the generator reads, with line numbers and the texts it cut.
struct CatalogueEntry {
  LineNumber line = 0;
  std::string text;  // the whole line as read (up to 255 characters), before the cut to 12
};
// Lines that the generator reads past without taking them, counted rather
// than kept, so that a catalogue of any size is checked in bounded memory:
// how many hold text, the first of them, and the run of text lines that
// begins them (the entries that a full list before them left out).
struct PassedOverLines {
  std::int64_t textLines = 0;     // lines that are not empty
  LineNumber firstTextLine = 0;   // the first of them; 0 when there is none
  std::int64_t leadingLines = 0;  // the text lines before the first empty line
  LineNumber lastLeadingLine = 0;
  bool emptyLineSeen = false;

  // Takes line `line`, which is empty or not.
  void add(LineNumber line, bool empty) {
    if (empty) {
      emptyLineSeen = true;
      return;
    }
    if (textLines++ == 0) firstTextLine = line;
    if (!emptyLineSeen) {
      ++leadingLines;
      lastLeadingLine = line;
    }
  }
};
struct CatalogueListLayout {
  // Why the list ended after its last line read.
  enum class End { emptyLine, slashLine, endOfData, full };
  // Lines passed over while the list's header was sought.
  PassedOverLines passedOver;
  LineNumber headerLine = 0;  // 0 when the data ended before the list's header
  std::string header;         // the header line as read
  std::vector<CatalogueEntry> entries;
  End end = End::endOfData;
  LineNumber endLine = 0;  // the line that ended the list; 0 when no line was read for it
};
struct CatalogueLayout {
  std::array<CatalogueListLayout, kCatalogueLists> lists;
  PassedOverLines trailing;  // lines after the last list, never read by the generator
  LineNumber lastLine = 0;   // the last line of the data; 0 for a file without any
};

// Reads lines until one that begins with "//" has been read, or the data ends.
// Records the lines passed over and the header in `layout` when there is one.
void skipToListHeader(TextReader& file, CatalogueListLayout* layout = nullptr);

// Reads the entries after a list header into `slots` (from the first slot on):
// each non-empty line, cut to 12 characters, until an empty line, a line that
// begins with "/" (still stored), the end of the data, or a full list, which
// holds one entry fewer than it has slots. Returns the count. Records the
// entries and the list's end in `layout` when there is one.
std::uint16_t readCatalogueList(TextReader& file, std::span<ModuleName> slots,
                                CatalogueListLayout* layout = nullptr);

// Reads the eight lists from the open catalogue file and closes it; records
// where it found each part in `layout` when there is one.
void loadCatalogue(TextReader& file, ModuleCatalogue& catalogue, CatalogueLayout* layout = nullptr);

// The first list that a route may need but that is empty, as its number 1..8 in
// the file; 0 when every start, ordinary and end list has an entry. An empty
// transition list is allowed.
int firstEmptyRequiredList(const ModuleCatalogue& catalogue);

// The list numbered `listNumber` (1..8) and what it holds, in the language of the messages:
// "list 4 (ordinary modules, family 1)".
std::string listDescription(int listNumber);

// The message for the empty list numbered `listNumber` (1..8) that a route needs:
// "moduly.dat: list N (...) is empty".
std::string emptyListMessage(int listNumber);

}  // namespace trakmer

#endif  // TRAKMER_PACK_CATALOGUE_H_

#include "pack/catalogue.h"

namespace trakmer {

namespace {

struct ListSlots {
  std::span<ModuleName> slots;
  std::uint16_t* count;
};

template <std::size_t Slots>
ListSlots slotsOf(CatalogueList<Slots>& list) {
  return {list.slots, &list.count};
}

// The lists in the order of the file.
std::array<ListSlots, 8> listsInFileOrder(ModuleCatalogue& c) {
  return {slotsOf(c.startList[0]),    slotsOf(c.startList[1]),      slotsOf(c.ordinaryList[0]),
          slotsOf(c.ordinaryList[1]), slotsOf(c.transitionList[0]), slotsOf(c.transitionList[1]),
          slotsOf(c.endList[0]),      slotsOf(c.endList[1])};
}

constexpr std::array<std::string_view, 8> kListDescriptions{
    "moduly poczatkowe, wariant 0",  "moduly poczatkowe, wariant 1",
    "moduly zwykle, wariant 0",      "moduly zwykle, wariant 1",
    "moduly przejsciowe, wariant 0", "moduly przejsciowe, wariant 1",
    "moduly koncowe, wariant 0",     "moduly koncowe, wariant 1",
};

}  // namespace

void skipToListHeader(TextReader& file, CatalogueListLayout* layout) {
  char text[kMaxLineLength];
  while (!file.atEnd()) {
    const std::size_t size = file.readTextLine(text, kMaxLineLength);
    const bool header = size >= 2 && text[0] == '/' && text[1] == '/';
    if (layout != nullptr) {
      if (header) {
        layout->headerLine = file.lineNumber();
        layout->header.assign(text, size);
      } else {
        layout->passedOver.push_back({file.lineNumber(), std::string(text, size)});
      }
    }
    if (header) return;
  }
}

std::uint16_t readCatalogueList(TextReader& file, std::span<ModuleName> slots,
                                CatalogueListLayout* layout) {
  using End = CatalogueListLayout::End;
  const std::size_t limit = slots.size();
  std::size_t next = 1;  // slots are counted from 1, as in the file's own terms
  if (file.atEnd()) return 0;
  char text[kMaxLineLength];
  for (;;) {
    const std::size_t size = file.readTextLine(text, kMaxLineLength);
    if (size > 0) {
      slots[next++ - 1] = std::string_view(text, size);
      if (layout != nullptr)
        layout->entries.push_back({file.lineNumber(), std::string(text, size)});
    }
    if (size > 0 && text[0] != '/' && !file.atEnd() && next != limit) continue;
    if (layout != nullptr) {
      layout->end = size == 0        ? End::emptyLine
                    : text[0] == '/' ? End::slashLine
                    : next == limit  ? End::full
                                     : End::endOfData;
      layout->endLine = file.lineNumber();
    }
    break;
  }
  return static_cast<std::uint16_t>(next - 1);
}

void loadCatalogue(TextReader& file, ModuleCatalogue& catalogue, CatalogueLayout* layout) {
  std::size_t place = 0;
  for (const ListSlots& list : listsInFileOrder(catalogue)) {
    CatalogueListLayout* here = layout != nullptr ? &layout->lists[place++] : nullptr;
    skipToListHeader(file, here);
    *list.count = readCatalogueList(file, list.slots, here);
  }
  // The generator stops here; the check wants to know what it never read.
  char text[kMaxLineLength];
  while (layout != nullptr && !file.atEnd()) {
    const std::size_t size = file.readTextLine(text, kMaxLineLength);
    layout->trailing.push_back({file.lineNumber(), std::string(text, size)});
  }
  file.close();
}

int firstEmptyRequiredList(const ModuleCatalogue& c) {
  const std::uint16_t counts[8] = {c.startList[0].count,      c.startList[1].count,
                                   c.ordinaryList[0].count,   c.ordinaryList[1].count,
                                   c.transitionList[0].count, c.transitionList[1].count,
                                   c.endList[0].count,        c.endList[1].count};
  for (int place = 1; place <= 8; ++place) {
    const bool transition = place == 5 || place == 6;
    if (!transition && counts[place - 1] == 0) return place;
  }
  return 0;
}

std::string_view listDescription(int place) {
  return kListDescriptions[static_cast<std::size_t>(place - 1)];
}

std::string emptyListMessage(int place) {
  return "moduly.dat: lista " + std::to_string(place) + " (" + std::string(listDescription(place)) +
         ") jest pusta";
}

}  // namespace trakmer

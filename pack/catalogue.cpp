/*
 * Reads the module catalogue into its eight lists and answers questions about them by list number.
 * loadCatalogue drives the reading: for each number in file order it skips to a header, then fills
 * that list until its end. Both steps share one reader, so each starts where the last stopped, and
 * a list that ends early or late shifts which header the next one takes. An optional layout
 * records line numbers and passed-over lines without changing what the lists receive.
 */
#include "pack/catalogue.h"

namespace trakmer {

namespace {

// What `use` gives for the list numbered `listNumber` (1 to 8) of `catalogue`, which
// may be const or not.
template <typename Catalogue, typename Use>
auto withListAt(Catalogue& catalogue, int listNumber, Use use) {
  const auto family = static_cast<std::size_t>(familyAt(listNumber));
  switch (kindAt(listNumber)) {
    case ModuleKind::start:
      return use(catalogue.startList[family]);
    case ModuleKind::ordinary:
      return use(catalogue.ordinaryList[family]);
    case ModuleKind::transition:
      return use(catalogue.transitionList[family]);
    case ModuleKind::end:
      break;
  }
  // The four kinds may have lists of different types, but `use` must return one type for all of
  // them, since the return type is deduced from these statements.
  return use(catalogue.endList[family]);
}

}  // namespace

void skipToListHeader(TextReader& file, CatalogueListLayout* layout) {
  char text[kMaxLineLength];
  while (!file.atEnd()) {
    const std::size_t size = file.readTextLine(text, kMaxLineLength);
    // The length is tested first because the buffer holds no valid characters beyond `size`.
    const bool header = size >= 2 && text[0] == '/' && text[1] == '/';
    if (layout != nullptr) {
      if (header) {
        layout->headerLine = file.lineNumber();
        layout->header.assign(text, size);
      } else {
        layout->passedOver.add(file.lineNumber(), size == 0);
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
      // With 50 slots, the 49th entry goes to index 48 and makes `next` 50, which equals the limit
      // and ends the list.
      slots[next++ - 1] = std::string_view(text, size);
      if (layout != nullptr)
        layout->entries.push_back({file.lineNumber(), std::string(text, size)});
    }
    if (size > 0 && text[0] != '/' && !file.atEnd() && next != limit) continue;
    if (layout != nullptr) {
      // Several reasons can hold at once and the first one here wins: a "/" line that also fills
      // the list counts as a slash line, and a last line that fills it counts as full.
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

std::span<const ModuleName> listEntries(const ModuleCatalogue& catalogue, int listNumber) {
  return withListAt(catalogue, listNumber,
                    [](const auto& list) -> std::span<const ModuleName> { return list.entries(); });
}

void loadCatalogue(TextReader& file, ModuleCatalogue& catalogue, CatalogueLayout* layout) {
  for (int listNumber = 1; listNumber <= kCatalogueLists; ++listNumber) {
    CatalogueListLayout* here =
        layout != nullptr ? &layout->lists[static_cast<std::size_t>(listNumber - 1)] : nullptr;
    skipToListHeader(file, here);
    // The count is set even when the data has run out, so lists without a header end up with 0
    // entries.
    withListAt(catalogue, listNumber,
               [&](auto& list) { list.count = readCatalogueList(file, list.slots, here); });
  }
  // The generator stops here; the check wants to know what it never read.
  char text[kMaxLineLength];
  while (layout != nullptr && !file.atEnd()) {
    const std::size_t size = file.readTextLine(text, kMaxLineLength);
    layout->trailing.add(file.lineNumber(), size == 0);
  }
  if (layout != nullptr) layout->lastLine = file.lineNumber();
  file.close();
}

int firstEmptyRequiredList(const ModuleCatalogue& catalogue) {
  for (int listNumber = 1; listNumber <= kCatalogueLists; ++listNumber) {
    if (listKind(kindAt(listNumber)).required && listEntries(catalogue, listNumber).empty())
      return listNumber;
  }
  return 0;
}

std::string listDescription(int listNumber) {
  // The kind's name is translated on its own before it goes into the translated sentence.
  return tr("list %d (%s, family %d)", listNumber, tr(listKind(kindAt(listNumber)).name),
            familyAt(listNumber));
}

std::string emptyListMessage(int listNumber) {
  return tr("%s: %s is empty", kCatalogueName, listDescription(listNumber));
}

}  // namespace trakmer

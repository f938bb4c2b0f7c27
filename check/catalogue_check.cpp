#include "check/catalogue_check.h"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>

#include "check/compiler_style.h"
#include "messages/translation.h"

namespace trakmer {

namespace {

bool isTransitionList(int listNumber) { return kindAt(listNumber) == ModuleKind::transition; }

std::string listName(int listNumber) { return listDescription(listNumber); }

// "LIST is read from header "H", the 2nd header of the file": English ordinals
// are a message each, so that another language says its own.
std::string readFromHeader(int listNumber, const std::string& header, int n) {
  const int tens = n % 100;
  const std::string_view text =
      tens >= 11 && tens <= 13 ? msg("%s is read from header %s, the %dth header of the file")
      : n % 10 == 1            ? msg("%s is read from header %s, the %dst header of the file")
      : n % 10 == 2            ? msg("%s is read from header %s, the %dnd header of the file")
      : n % 10 == 3            ? msg("%s is read from header %s, the %drd header of the file")
                               : msg("%s is read from header %s, the %dth header of the file");
  return tr(text, listName(listNumber), quoted(header), n);
}

// Two slashes are needed: an entry such as "/m9.dat" is no header and stays a module name.
bool isHeaderText(std::string_view text) { return text.starts_with("//"); }

// The family that a transition list leaves and the one it would switch to.
std::string neverSwitches(int listNumber) {
  const int family = familyAt(listNumber);
  return tr("family %d never switches to family %d", family, 1 - family);
}

struct Reporter {
  const std::string& file;
  DiagnosticSink& diagnostics;
  void operator()(LineNumber line, Severity severity, std::string text) const {
    diagnostics.report({file, line, severity, std::move(text)});
  }
};

void checkPresence(const Reporter& report, int listNumber, const CatalogueListLayout& list,
                   std::size_t count, LineNumber lastLine) {
  const bool transition = isTransitionList(listNumber);
  const Severity severity = transition ? Severity::note : Severity::error;
  const std::string consequence =
      transition ? neverSwitches(listNumber) : tr("the generator refuses to run without it");
  if (list.headerLine == 0) {
    // At the end of the data, where the reader looked for the header in vain.
    report(std::max(lastLine, LineNumber{1}), severity,
           tr("%s is missing: the file ends before its header, so %s", listName(listNumber),
              consequence));
  } else if (count == 0) {
    report(list.headerLine, severity, tr("%s is empty, so %s", listName(listNumber), consequence));
  }
}

// The text lines that begin `after`, up to its first empty line: the entries
// that a full list left out.
void checkFullList(const Reporter& report, int listNumber, const PassedOverLines& after) {
  if (after.leadingLines == 0) return;
  report(after.firstTextLine, Severity::warning,
         trn("%2$s takes at most %3$d entries: this line and the %1$d after it (to line %4$d) "
             "are passed over",
             "%2$s takes at most %3$d entries: this line and the %1$d after it (to line %4$d) "
             "are passed over",
             static_cast<unsigned>(after.leadingLines - 1), listName(listNumber),
             mostEntries(listNumber), after.lastLeadingLine));
}

// Lines between a list that an empty line ended and the next header are
// passed over: comments, or entries that an empty line cut off from their list.
void checkPassedOver(const Reporter& report, int listNumber, const CatalogueListLayout& list) {
  const std::int64_t count = list.passedOver.textLines;
  if (count == 0) return;
  const std::string before = list.headerLine > 0 ? tr("the header of %s", listName(listNumber))
                                                 : tr("the end of the file");
  report(list.passedOver.firstTextLine, Severity::note,
         trn("%d line before %s belongs to no list and is passed over",
             "%d lines before %s belong to no list and are passed over",
             static_cast<unsigned>(count), before));
}

// Reports the findings on each entry; returns the names to check.
void checkEntries(const Reporter& report, int listNumber, const CatalogueListLayout& list,
                  std::map<std::string, NamedModule>& modules, std::vector<std::string>& order) {
  std::map<std::string, LineNumber> seen;  // cut name -> first line
  for (const CatalogueEntry& entry : list.entries) {
    if (isHeaderText(entry.text)) {
      report(entry.line, Severity::error,
             tr("header line %s read as the last entry of list %d: an empty line is missing "
                "before it",
                quoted(entry.text), listNumber));
      continue;
    }
    if (entry.text.front() == '/') {
      report(entry.line, Severity::warning,
             tr("entry %s begins with \"/\": it ends list %d and is still picked as a module "
                "name",
                quoted(entry.text), listNumber));
      report(entry.line, Severity::note,
             tr("an empty line before it ends the list, and the line is then passed over"));
      // Picked, it is opened as a file like any other entry: the check reads it too.
    }
    const std::string name = ModuleName(entry.text).str();
    if (entry.text.size() > ModuleName::kCapacity) {
      report(entry.line, Severity::warning,
             tr("module name %s is longer than %d characters: it is read as %s", quoted(entry.text),
                ModuleName::kCapacity, quoted(name)));
    }
    const auto [first, isNew] = seen.emplace(name, entry.line);
    if (!isNew) {
      report(entry.line, Severity::note,
             tr("%s is listed twice in %s (also line %d): it is picked twice as often",
                quoted(name), listName(listNumber), first->second));
    }
    auto [module, added] = modules.try_emplace(name, NamedModule{name, {}, {}});
    if (added) order.push_back(name);
    module->second.lines.push_back(entry.line);
    if (module->second.listNumbers.empty() || module->second.listNumbers.back() != listNumber)
      module->second.listNumbers.push_back(listNumber);
  }
}

// Each list should be read from the header of the file that is as many headers
// down as its number; after a header was eaten as an entry, every later list
// is read from the header after its own.
void checkHeaderOrder(const Reporter& report, const CatalogueLayout& layout) {
  std::vector<LineNumber> headerLines;
  for (const CatalogueListLayout& list : layout.lists) {
    if (list.headerLine > 0) headerLines.push_back(list.headerLine);
    for (const CatalogueEntry& entry : list.entries) {
      if (isHeaderText(entry.text)) headerLines.push_back(entry.line);
    }
  }
  std::sort(headerLines.begin(), headerLines.end());
  for (int listNumber = 1; listNumber <= kCatalogueLists; ++listNumber) {
    const CatalogueListLayout& list = layout.lists[static_cast<std::size_t>(listNumber - 1)];
    if (list.headerLine == 0) continue;
    const auto at = std::find(headerLines.begin(), headerLines.end(), list.headerLine);
    const int index = static_cast<int>(at - headerLines.begin()) + 1;
    if (index == listNumber) continue;
    report(list.headerLine, Severity::error, readFromHeader(listNumber, list.header, index));
  }
}

}  // namespace

std::vector<NamedModule> checkCatalogue(const std::string& file, const ModuleCatalogue& catalogue,
                                        const CatalogueLayout& layout,
                                        DiagnosticSink& diagnostics) {
  CollectedDiagnostics found;
  const Reporter report{file, found};
  std::map<std::string, NamedModule> modules;
  std::vector<std::string> order;
  for (int listNumber = 1; listNumber <= kCatalogueLists; ++listNumber) {
    const auto index = static_cast<std::size_t>(listNumber - 1);
    const CatalogueListLayout& list = layout.lists[index];
    checkPresence(report, listNumber, list, listEntries(catalogue, listNumber).size(),
                  layout.lastLine);
    checkEntries(report, listNumber, list, modules, order);
    const auto& after =
        listNumber < kCatalogueLists ? layout.lists[index + 1].passedOver : layout.trailing;
    if (list.end == CatalogueListLayout::End::full) {
      checkFullList(report, listNumber, after);
    } else if (listNumber < kCatalogueLists) {
      checkPassedOver(report, listNumber + 1, layout.lists[index + 1]);
    }
  }
  checkHeaderOrder(report, layout);
  reportInLineOrder(std::move(found.all), diagnostics);
  std::vector<NamedModule> named;
  for (const std::string& name : order) named.push_back(std::move(modules[name]));
  return named;
}

LineNumber catalogueLine(const CatalogueLayout& layout, int listNumber, const std::string& module) {
  const CatalogueListLayout& list = layout.lists[static_cast<std::size_t>(listNumber - 1)];
  for (const CatalogueEntry& entry : list.entries) {
    if (!module.empty() && ModuleName(entry.text).str() == module) return entry.line;
  }
  return std::max(list.headerLine > 0 ? list.headerLine : layout.lastLine, LineNumber{1});
}

void reportUnpickedEntries(const std::string& file, const CatalogueLayout& layout,
                           const std::set<std::pair<int, std::string>>& picked, int runs,
                           DiagnosticSink& diagnostics, const std::set<std::string>& leftOut) {
  for (int listNumber = 1; listNumber <= kCatalogueLists; ++listNumber) {
    for (const CatalogueEntry& entry :
         layout.lists[static_cast<std::size_t>(listNumber - 1)].entries) {
      const std::string name = ModuleName(entry.text).str();
      if (picked.count({listNumber, name}) > 0 || leftOut.count(name) > 0) continue;
      diagnostics.report(
          {file, entry.line, Severity::note,
           tr("none of %d dry runs took this entry of %s", runs, listName(listNumber))});
    }
  }
}

}  // namespace trakmer

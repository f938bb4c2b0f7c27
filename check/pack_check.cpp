#include "check/pack_check.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/catalogue_check.h"
#include "check/compiler_style.h"
#include "check/line_ends.h"
#include "check/module_check.h"
#include "check/sound_check.h"
#include "check/text_encoding.h"
#include "console/console.h"
#include "messages/translation.h"
#include "modules/module_copier.h"
#include "platform/platform.h"
#include "sound/sound_list.h"
#include "sound/sound_setup.h"

namespace trakmer {

namespace {

// The places in messages of a stop are no concern of the check.
constexpr FilePlaces kCheckPlaces{0, 0};

// The findings about one file, gathered so that they go out in line order.
struct FileFindings {
  CollectedDiagnostics found;
  void flushTo(DiagnosticSink& diagnostics) {
    reportInLineOrder(std::move(found.all), diagnostics);
    found.all.clear();
  }
};

// Opens `name` as the generator would; the reason it cannot, in `why`.
std::optional<TextReader> openForCheck(const std::string& name, std::string& why) {
  try {
    return TextReader(name, kCheckPlaces);
  } catch (const RunTimeStop& stop) {
    // The stop names the file first; the finding names it on its own. Names
    // in the reason are shown as the finding shows them.
    const std::string_view text = stop.what();
    why = escapeControls(text.starts_with(name + ": ") ? text.substr(name.size() + 2) : text);
    return std::nullopt;
  }
}

// What the readers make of a file's first line, for a byte-order mark before
// it: each file's own reader reads the line as the only line of a file.
TextReader oneLineFile(std::string_view line) {
  return TextReader::fromString(std::string(line) + "\r\n", "line.dat");
}

std::string moduleFirstLine(std::string_view line) {
  TextReader file = oneLineFile(line);
  ModuleHeader header;
  HeaderLines lines;
  readModuleHeader(file, header, &lines);
  return lines.length == 1 ? tr("the length line %s", quoted(kLengthKeyword))
                           : tr("a line before the header");
}

std::string catalogueFirstLine(std::string_view line) {
  TextReader file = oneLineFile(line);
  CatalogueListLayout list;
  skipToListHeader(file, &list);
  return list.headerLine == 1 ? tr("the header of list 1") : tr("a line before the first list");
}

std::string soundListFirstLine(std::string_view line) {
  TextReader file = oneLineFile(line);
  SoundTable table;
  CollectedDiagnostics ignored;
  std::vector<SoundListEntry> entries;
  loadSoundList(table, file, ignored, &entries);
  if (entries.empty() || entries.front().slot >= kSoundSlots)
    return tr("a line that it passes over");
  return tr("the line of slot %d (%s)", entries.front().slot, quoted(entries.front().name));
}

std::string soundSetFirstLine(std::string_view line) {
  TextReader file = oneLineFile(line);
  return separatorLines(file).empty() ? tr("a line before the first section")
                                      : tr("a section line");
}

// Reports how `file` was saved where that is Unicode text; the rest of the
// file is checked all the same, as the program reads it.
void reportHowSaved(TextReader& file, FirstLineRole role, DiagnosticSink& diagnostics) {
  reportEncoding(encodingOf(file), file, role, diagnostics);
}

// Where a finding goes: a file and its line.
struct FileAndLine {
  std::string file;
  LineNumber line = 0;
};

// Warns at `where` when `file`, asked for as `asked` (a `what`, a message),
// was found only by the rule that ignores letter case.
void reportFoundIgnoringCase(const TextReader& file, std::string_view what,
                             const std::string& asked, const FileAndLine& where,
                             DiagnosticSink& diagnostics) {
  if (!file.foundIgnoringCase()) return;
  diagnostics.report({where.file, where.line, Severity::warning,
                      tr("%s %s is found as %s only by ignoring letter case: that works on "
                         "Windows, and on Linux only thanks to that rule",
                         tr(what), quoted(asked), quoted(file.name()))});
}

// Notes at `where` a file whose name is `name` in another encoding: where
// `name` cannot be opened, that is most often the file meant.
void reportNameInOtherEncoding(const std::string& name, const FileAndLine& where,
                               DiagnosticSink& diagnostics) {
  for (const std::string& other : platform::namesInOtherEncodings(name)) {
    if (!platform::isRegularFile(other)) continue;
    diagnostics.report({where.file, where.line, Severity::note,
                        tr("the file %s has this name with its letters in another encoding, as "
                           "an unzip program names the files of a pack made on Windows: rename it "
                           "as the catalogue names it",
                           quoted(other))});
  }
}

// The line ends of `file`; false when it cannot be read. A file held in
// memory is not read again.
bool lineEndsOf(const TextReader& file, LineEnds& ends) {
  if (!file.heldText().empty()) {
    scanLineEnds(file.heldText(), ends);
    return true;
  }
  return scanLineEnds(file.name(), ends);
}

void checkLineEnds(const TextReader& file, DiagnosticSink& diagnostics) {
  LineEnds ends;
  if (lineEndsOf(file, ends)) reportLineEnds(ends, file.name(), diagnostics);
}

// Opens and checks every module that the catalogue names; findings about how
// the catalogue names them go to `catalogueFindings`.
int checkModules(const std::vector<NamedModule>& modules, const std::string& catalogueName,
                 DiagnosticSink& catalogueFindings, DiagnosticSink& diagnostics) {
  int read = 0;
  for (const NamedModule& named : modules) {
    const LineNumber line = named.lines.front();
    std::string why;
    std::optional<TextReader> module = openForCheck(named.name, why);
    if (!module) {
      catalogueFindings.report({catalogueName, line, Severity::error,
                                tr("module file %s cannot be read: %s", quoted(named.name), why)});
      reportNameInOtherEncoding(named.name, {catalogueName, line}, catalogueFindings);
      if (named.lines.size() > 1) {
        const std::string lines =
            listed(std::vector<LineNumber>(named.lines.begin() + 1, named.lines.end()));
        catalogueFindings.report({catalogueName, line, Severity::note,
                                  named.lines.size() == 2 ? tr("also named at line %s", lines)
                                                          : tr("also named at lines %s", lines)});
      }
      continue;
    }
    ++read;
    // Read once: the checks and the walks through the rules each go back to
    // its first line, which then costs nothing.
    module->holdInMemory(std::numeric_limits<std::size_t>::max());
    reportFoundIgnoringCase(*module, msg("module file"), named.name, {catalogueName, line},
                            catalogueFindings);
    const auto namedIn = [&](auto isKind) {
      return std::any_of(named.listNumbers.begin(), named.listNumbers.end(),
                         [&](int listNumber) { return isKind(kindAt(listNumber)); });
    };
    const ModuleUse use{
        .ordinary = namedIn([](ModuleKind kind) { return kind == ModuleKind::ordinary; }),
        .end = namedIn([](ModuleKind kind) { return kind == ModuleKind::end; }),
        .beforeOthers = namedIn([](ModuleKind kind) { return kind != ModuleKind::end; })};
    FileFindings findings;
    LineEnds ends;
    if (!lineEndsOf(*module, ends)) ends = LineEnds{};  // the module's read tells
    checkModuleFile(*module, ends, use, findings.found);
    findings.flushTo(diagnostics);
  }
  return read;
}

// Checks one sound file with `check`; `missing` says what its absence means
// (`what` and `missing` are messages).
template <typename Check>
int checkSoundFile(std::string_view what, std::string_view name, Severity severity,
                   std::string_view missing, FirstLineRole role, Check check,
                   DiagnosticSink& diagnostics) {
  std::string why;
  std::optional<TextReader> file = openForCheck(std::string(name), why);
  FileFindings findings;
  if (!file) {
    findings.found.report(
        {std::string(name), 0, severity, tr("cannot be read: %s: %s", why, tr(missing))});
    findings.flushTo(diagnostics);
    return 0;
  }
  reportHowSaved(*file, role, findings.found);
  reportFoundIgnoringCase(*file, what, std::string(name), {file->name(), 1}, findings.found);
  checkLineEnds(*file, findings.found);
  check(*file, findings.found);
  findings.flushTo(diagnostics);
  return 1;
}

// Checks the catalogue `file` and every module it names: their findings to
// `diagnostics`, the catalogue's first. Returns the files read; sets `read`
// when the catalogue was read as the generator reads it.
int checkCatalogueAndModules(TextReader& file, ModuleCatalogue& catalogue, CatalogueLayout& layout,
                             bool& read, DiagnosticSink& diagnostics) {
  FileFindings catalogueFindings;
  reportHowSaved(file, catalogueFirstLine, catalogueFindings.found);
  const std::string catalogueName = file.name();
  reportFoundIgnoringCase(file, msg("catalogue"), std::string(kCatalogueName), {catalogueName, 1},
                          catalogueFindings.found);
  checkLineEnds(file, catalogueFindings.found);
  loadCatalogue(file, catalogue, &layout);
  read = true;
  const std::vector<NamedModule> modules =
      checkCatalogue(catalogueName, catalogue, layout, catalogueFindings.found);
  CollectedDiagnostics moduleFindings;
  const int modulesRead =
      checkModules(modules, catalogueName, catalogueFindings.found, moduleFindings);
  catalogueFindings.flushTo(diagnostics);
  for (const Diagnostic& finding : moduleFindings.all) diagnostics.report(finding);
  return 1 + modulesRead;
}

}  // namespace

void checkModuleFile(TextReader& module, const LineEnds& ends, const ModuleUse& use,
                     DiagnosticSink& diagnostics) {
  reportHowSaved(module, moduleFirstLine, diagnostics);
  reportLineEnds(ends, module.name(), diagnostics);
  checkModule(module, use, diagnostics);
}

PackRead checkPack(DiagnosticSink& diagnostics, ModuleCatalogue* keptCatalogue,
                   CatalogueLayout* keptLayout) {
  std::string why;
  std::optional<TextReader> catalogueFile = openForCheck(std::string(kCatalogueName), why);
  if (!catalogueFile) {
    diagnostics.report(
        {std::string(kCatalogueName), 0, Severity::error,
         tr("cannot be read: %s: %s", why, tr("the generator needs the catalogue"))});
    // Most often the check was run in another folder than the pack's.
    const std::string folder = platform::currentDirectory();
    diagnostics.report({std::string(kCatalogueName), 0, Severity::note,
                        tr("the pack is looked for in %s (-C DIR names another folder)",
                           folder.empty() ? tr("this folder") : folder)});
    return {};
  }
  PackRead read;
  read.catalogueName = catalogueFile->name();
  ModuleCatalogue ownCatalogue;
  CatalogueLayout ownLayout;
  read.files = checkCatalogueAndModules(
      *catalogueFile, keptCatalogue != nullptr ? *keptCatalogue : ownCatalogue,
      keptLayout != nullptr ? *keptLayout : ownLayout, read.catalogue, diagnostics);
  read.files += checkSoundFile(msg("sound list"), kSoundListName, Severity::error,
                               msg("the generator stops after writing the route"),
                               soundListFirstLine, checkSoundList, diagnostics);
  read.files += checkSoundFile(msg("sound set"), soundSetName(TrainKind::stopping), Severity::note,
                               msg("no sounds are set for stopping trains"), soundSetFirstLine,
                               checkSoundSet, diagnostics);
  read.files += checkSoundFile(msg("sound set"), soundSetName(TrainKind::fast), Severity::note,
                               msg("no sounds are set for fast trains"), soundSetFirstLine,
                               checkSoundSet, diagnostics);
  return read;
}

}  // namespace trakmer

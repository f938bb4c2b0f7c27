// Reads arbitrary bytes as a module, a catalogue and a sound set file and
// checks them as the pack check does. Every finding names a line of its file
// (line 1 of a file without any), has a text, and the findings of a file come
// in line order; and
// what each finding about the module claims the generator does holds when
// the module is copied through the line rules.
#include <algorithm>
#include <cstdint>
#include <string>

#include "check/catalogue_check.h"
#include "check/module_check.h"
#include "check/sound_check.h"
#include "fuzz/fuzz_input.h"
#include "testing/claim_replay.h"

namespace trakmer {
namespace {

// A finding of a file with `lastLine` lines names one of them, or line 1 of a
// file without any, so that an editor's error list takes it.
void requireLineOf(const Diagnostic& finding, LineNumber lastLine) {
  require(!finding.text.empty(), "every finding says something");
  require(finding.line >= 1 && finding.line <= std::max(lastLine, LineNumber{1}),
          "a finding names a line of its file");
}

// The findings of one file: each at one of its lines, in line order.
void checkFindings(const CollectedDiagnostics& found, LineNumber lastLine) {
  LineNumber previous = 1;
  for (const Diagnostic& finding : found.all) {
    requireLineOf(finding, lastLine);
    require(finding.line >= previous, "findings come in line order");
    previous = finding.line;
  }
}

// The number of lines the reader sees in `bytes`.
LineNumber linesOf(const std::string& bytes) {
  TextReader reader = TextReader::fromString(bytes);
  char text[255];
  while (!reader.atEnd()) reader.readTextLine(text, sizeof text);
  return reader.lineNumber();
}

}  // namespace
}  // namespace trakmer

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace trakmer;
  const auto parts = splitParts(data, size, 3);
  const std::string module(parts[0]);
  const std::string catalogueBytes(parts[1]);
  const std::string soundSet(parts[2]);

  TextReader moduleFile = TextReader::fromString(module, "m.dat");
  const std::vector<ModuleFinding> found = findModuleFindings(moduleFile, ModuleUse{size % 2 == 0});
  CollectedDiagnostics moduleFindings;
  for (const ModuleFinding& finding : found) moduleFindings.report(finding.diagnostic);
  checkFindings(moduleFindings, linesOf(module));
  for (std::string wrong : falseClaims(module, found, 3)) {
    std::replace(wrong.begin(), wrong.end(), '\0', '?');  // a NUL would end the message
    require(false, ("a finding says what the generator does: " + wrong).c_str());
  }

  ModuleCatalogue catalogue;
  CatalogueLayout layout;
  TextReader catalogueFile = TextReader::fromString(catalogueBytes, "moduly.dat");
  loadCatalogue(catalogueFile, catalogue, &layout);
  CollectedDiagnostics catalogueFindings;
  const std::vector<NamedModule> named =
      checkCatalogue("moduly.dat", catalogue, layout, catalogueFindings);
  checkFindings(catalogueFindings, linesOf(catalogueBytes));
  for (const NamedModule& entry : named) {
    require(!entry.name.empty() && entry.name.size() <= 12,
            "a module name as the generator opens it");
    require(!entry.lines.empty() && !entry.listNumbers.empty(), "every module is named somewhere");
  }

  for (const bool asList : {true, false}) {
    CollectedDiagnostics soundFindings;
    TextReader soundFile = TextReader::fromString(soundSet, "dzw_osob.dat");
    if (asList) {
      checkSoundList(soundFile, soundFindings);
    } else {
      checkSoundSet(soundFile, soundFindings);
    }
    for (const Diagnostic& finding : soundFindings.all) requireLineOf(finding, linesOf(soundSet));
  }
  return 0;
}

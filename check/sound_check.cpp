/*
 * Turns what the sound set-up would do with a sound list or a sound set into warnings. Both checks
 * run the set-up's own readers on a scratch SoundTable, which is then discarded, and judge the
 * lines that those readers hand back. They leave the reader moved, and findings go straight to the
 * sink.
 */
#include "check/sound_check.h"

#include <set>
#include <string>
#include <vector>

#include "check/compiler_style.h"
#include "messages/translation.h"
#include "sound/sound_list.h"
#include "sound/sound_setup.h"

namespace trakmer {

// A flaw of the list as a whole does not end the check: the entries that loadSoundList gathers are
// judged after it too.
void checkSoundList(TextReader& list, DiagnosticSink& diagnostics) {
  const SoundListFlaw flaw = findSoundListFlaw(list);
  if (flaw.kind != SoundListFlaw::Kind::none) {
    diagnostics.report({list.name(), flaw.line, Severity::warning,
                        flaw.kind == SoundListFlaw::Kind::longLine
                            ? tr("a line longer than 255 characters: the sound set-up leaves the "
                                 "list as it is and sets no sounds")
                            : tr("a line end of LF without CR: the sound set-up leaves the list "
                                 "as it is and sets no sounds")});
  }
  SoundTable table;
  CollectedDiagnostics generatorWarnings;  // the generator's own words for what is found below
  std::vector<SoundListEntry> entries;
  loadSoundList(table, list, generatorWarnings, &entries);
  const auto warn = [&](LineNumber line, std::string text) {
    diagnostics.report({list.name(), line, Severity::warning, std::move(text)});
  };
  for (const SoundListEntry& entry : entries) {
    std::int32_t value = 0;
    parseWholeNumber(entry.number, value);
    if (!entry.isNumber) {
      warn(entry.line, tr("slot number %s is no number: it names slot 0", quoted(entry.number)));
    } else if (entry.slot >= kSoundSlots) {
      // Tested before the 8-bit case below: 300 has the low 8 bits 44, which is no slot, so it is
      // reported here and not as naming slot 44.
      warn(entry.line, tr("slot number %s names no slot from 0 to 19: the line is passed over",
                          quoted(entry.number)));
    } else if (value != entry.slot) {
      // For example 260, whose low 8 bits are 4.
      warn(entry.line,
           tr("slot number %s names slot %d by its low 8 bits", quoted(entry.number), entry.slot));
    }
    // Apart from the chain above, so one line can get both a number and a name warning. A line
    // that is passed over keeps no name, so its length does not matter.
    if (entry.slot < kSoundSlots && entry.name.size() > SoundName::kCapacity) {
      warn(entry.line,
           tr("sound name %s is longer than %d characters: it is kept as %s", quoted(entry.name),
              SoundName::kCapacity, quoted(SoundName(entry.name).view())));
    }
  }
}

void checkSoundSet(TextReader& soundSet, DiagnosticSink& diagnostics) {
  const auto report = [&](LineNumber line, std::string text) {
    diagnostics.report({soundSet.name(), line, Severity::warning, std::move(text)});
  };
  const std::vector<LineNumber> separators = separatorLines(soundSet);
  // Must follow separatorLines directly: the reader still stands at the file's end, and the rewind
  // below would lose that number.
  const LineNumber lastLine = soundSet.lineNumber();
  if (separators.empty()) {
    // At the first line, where the first section should begin.
    report(1, tr("no section line (a line whose first field begins with \"/\"): the sound "
                 "set-up sets no sounds for this train"));
    return;
  }
  // Sections can run into one another and wrap, so several may read the same line; the set lets
  // its cut be reported once.
  std::set<LineNumber> cutLines;
  for (std::size_t s = 0; s < separators.size(); ++s) {
    const LineNumber at = separators[s];
    const bool last = at == lastLine;
    if (last) {
      report(at, tr("section line on the last line: its section wraps to the first lines of "
                    "the file"));
    } else if (s + 1 < separators.size() && separators[s + 1] == at + 1) {
      report(at, tr("section without lines: its first sound is the next section line %d", at + 1));
    }
    // The section as the sound set-up reads it, through the same ring walk.
    soundSet.rewind();
    // Section s begins behind separator s, hence s + 1 skips from the top.
    for (std::size_t skip = 0; skip <= s; ++skip) skipToSeparator(soundSet);
    SoundTable table;
    std::vector<SoundSectionLine> lines;
    readSoundSection(table, soundSet, &lines);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const SoundSectionLine& line = lines[i];
      if (line.cut && cutLines.insert(line.line).second) {
        report(line.line, tr("sound name longer than %d characters: it is read as %s",
                             SoundName::kCapacity, quoted(line.name)));
      }
      // A separator at i = 0 is already covered by the two warnings above.
      if (i > 0 && !line.name.empty() && line.name.front() == '/') {
        report(line.line, tr("section line read as a sound of the section at line %d: end a "
                             "short section with an empty line",
                             at));
      }
    }
  }
}

}  // namespace trakmer

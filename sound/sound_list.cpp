/*
 * Turns the text of a sound list into a table of named slots and back again. A rewrite first runs
 * findSoundListFlaw, which leaves the reader at its start, and then loads from that same reader; a
 * flaw goes to flawWarning instead of a load. Loading keeps just the slot and the name, so saving
 * drops comment lines and further fields and puts the slots in order.
 */
#include "sound/sound_list.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "messages/translation.h"

namespace trakmer {

void loadSoundList(SoundTable& table, TextReader& list, DiagnosticSink& diagnostics,
                   std::vector<SoundListEntry>* entries) {
  table = SoundTable{};
  RouteLine line;
  while (!list.atEnd()) {
    readRouteLine(line, list);
    const FieldText& number = line.field(1);
    if (number.empty() || number.front() == '/') continue;
    // The cast wraps modulo 256: 259 selects slot 3 and -246 slot 10, while -1 becomes 255 and 276
    // becomes 20, which are no slots.
    const auto slot = static_cast<std::uint8_t>(integerValue(number.view()));
    if (entries != nullptr) {
      std::int32_t value = 0;  // a field holds no blanks, so none are skipped
      // Recorded ahead of the range check, so a line numbered 20 gets an entry too, with slot 20.
      entries->push_back({list.lineNumber(), number.str(), slot,
                          parseWholeNumber(number.view(), value), line.field(2).str()});
    }
    if (slot >= kSoundSlots) {
      diagnostics.report({list.name(), list.lineNumber(), Severity::warning,
                          tr("sound number \"%s\" outside the range 0..19, the line is passed over",
                             number.str())});
      continue;
    }
    // A number without a name leaves the end marker in field 2, and so "@" in the slot.
    table.slots[slot] = line.field(2).view();
  }
}

SoundListFlaw findSoundListFlaw(TextReader& list) {
  SoundListFlaw flaw;
  char text[kMaxLineLength];
  for (LineNumber line = 1; flaw.kind == SoundListFlaw::Kind::none && !list.atEnd(); ++line) {
    const std::size_t size = list.readTextLine(text, sizeof text);
    // Looked for before the cut: a file with LF ends reads as overlong lines, which would
    // otherwise be reported as longLine.
    if (std::memchr(text, '\n', size) != nullptr) {
      flaw = {SoundListFlaw::Kind::bareLineFeed, line};
    } else if (list.lastLineCut()) {
      flaw = {SoundListFlaw::Kind::longLine, line};
    }
  }
  list.rewind();
  return flaw;
}

Diagnostic flawWarning(const SoundListFlaw& flaw, const std::string& list) {
  const std::string text =
      flaw.kind == SoundListFlaw::Kind::bareLineFeed
          ? tr("a line end LF without CR (the file was saved with Unix line ends); the list is "
               "not rewritten, since it would lose sounds: save the file with CR LF line ends")
          : tr("a line longer than 255 characters; the list is not rewritten, since it would "
               "lose sounds: shorten this line");
  return {list, flaw.line, Severity::warning, text};
}

void saveSoundList(const SoundTable& table, TextWriter& list) {
  for (int slot = 0; slot < kSoundSlots; ++slot) {
    const SoundName& name = table.slots[static_cast<std::size_t>(slot)];
    if (name.empty()) continue;
    writeRouteLine(makeRouteLine({decimalText(slot).view(), name.view()}), list);
  }
}

}  // namespace trakmer

#include "sound/sound_list.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "routeline/console.h"

namespace trakmer {

void loadSoundList(SoundTable& table, TextReader& list, std::ostream& err) {
  table = SoundTable{};
  RouteLine line;
  for (int lineNumber = 1; !list.atEnd(); ++lineNumber) {
    readRouteLine(line, list);
    const FieldText& number = line.field(1);
    if (number.empty() || number.front() == '/') continue;
    const auto slot = static_cast<std::uint8_t>(integerValue(number.view()));
    if (slot >= kSoundSlots) {
      writeDiagnostic(err, list.name() + ": wiersz " + std::to_string(lineNumber) +
                               ": numer dzwieku \"" + number.str() +
                               "\" poza zakresem 0..19, wiersz pominiety");
      continue;
    }
    // A number without a name leaves the end marker in field 2, and so "@" in the slot.
    table.slots[slot] = line.field(2).view();
  }
}

SoundListFlaw findSoundListFlaw(TextReader& list) {
  SoundListFlaw flaw;
  char text[kMaxLineLength];
  for (int line = 1; flaw.kind == SoundListFlaw::Kind::none && !list.atEnd(); ++line) {
    const std::size_t size = list.readTextLine(text, sizeof text);
    if (std::memchr(text, '\n', size) != nullptr) {
      flaw = {SoundListFlaw::Kind::bareLineFeed, line};
    } else if (list.lastLineCut()) {
      flaw = {SoundListFlaw::Kind::longLine, line};
    }
  }
  list.rewind();
  return flaw;
}

std::string flawMessage(const SoundListFlaw& flaw, std::string_view name) {
  const std::string where = std::string(name) + ": wiersz " + std::to_string(flaw.line) + ": ";
  if (flaw.kind == SoundListFlaw::Kind::bareLineFeed) {
    return where +
           "koniec wiersza LF bez CR (plik zapisany z koncami wierszy Unix); lista nie zostanie "
           "przepisana, bo stracilaby dzwieki: zapisz plik z koncami wierszy CR LF";
  }
  return where +
         "wiersz dluzszy niz 255 znakow; lista nie zostanie przepisana, bo stracilaby dzwieki: "
         "skroc ten wiersz";
}

void saveSoundList(const SoundTable& table, TextWriter& list) {
  for (int slot = 0; slot < kSoundSlots; ++slot) {
    const SoundName& name = table.slots[static_cast<std::size_t>(slot)];
    if (name.empty()) continue;
    writeRouteLine(makeRouteLine({decimalText(slot).view(), name.view()}), list);
  }
}

}  // namespace trakmer

#include "sound/sound_list.h"

#include <cstdint>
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

void saveSoundList(const SoundTable& table, TextWriter& list) {
  for (int slot = 0; slot < kSoundSlots; ++slot) {
    const SoundName& name = table.slots[static_cast<std::size_t>(slot)];
    if (name.empty()) continue;
    writeRouteLine(makeRouteLine({decimalText(slot).view(), name.view()}), list);
  }
}

}  // namespace trakmer

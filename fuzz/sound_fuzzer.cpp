// Reads arbitrary bytes as the sound list and the sound set file and rewrites
// the list as the sound set-up does. Input: the sound list, the part mark, the
// sound set, the part mark, then the draws.
//
// A sound set without a separator line changes nothing; otherwise only slots
// 11 and 15 to 19 take new names. The list written has one line per filled
// slot, and reading it back gives every name that is a single field again.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_input.h"
#include "sound/sound_list.h"
#include "sound/sound_setup.h"

namespace trakmer {
namespace {

bool fromSoundSet(int slot) { return slot == 11 || (slot >= 15 && slot <= 19); }

// A name that the route line reader gives back whole as field 2.
bool singleField(const SoundName& name) {
  return !name.empty() && name.view().find_first_of(" \t@") == std::string_view::npos;
}

void checkWritten(const SoundTable& table, const std::string& written) {
  int filled = 0;
  for (const SoundName& name : table.slots) filled += name.empty() ? 0 : 1;
  int lines = 0;
  for (char c : written) lines += c == '\r' ? 1 : 0;
  require(lines == filled, "one line for every filled slot");

  SoundTable again;
  CollectedDiagnostics warnings;
  TextReader reader = TextReader::fromString(written, "dzwieki.dat");
  loadSoundList(again, reader, warnings);
  require(warnings.all.empty(), "the list written has only slot numbers 0 to 19");
  for (std::size_t slot = 0; slot < table.slots.size(); ++slot) {
    if (singleField(table.slots[slot]) || table.slots[slot].empty())
      require(again.slots[slot] == table.slots[slot], "the list reads back to its names");
  }
}

}  // namespace
}  // namespace trakmer

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace trakmer;
  const auto parts = splitParts(data, size, 3);
  SoundTable table;
  CollectedDiagnostics warnings;
  TextReader list = TextReader::fromString(std::string(parts[0]), "dzwieki.dat");
  loadSoundList(table, list, warnings);

  const SoundTable before = table;
  TextReader soundSet = TextReader::fromString(std::string(parts[1]), "dzw_osob.dat");
  FuzzRandom source(parts[2]);
  const bool applied = applySoundSet(table, soundSet, source);
  for (int slot = 0; slot < kSoundSlots; ++slot) {
    const auto k = static_cast<std::size_t>(slot);
    require(table.slots[k] == before.slots[k] || (applied && fromSoundSet(slot)),
            "the sound set changes only slots 11 and 15 to 19, and only with a section");
  }

  std::string written;
  TextWriter writer(&written, "dzwieki.dat");
  saveSoundList(table, writer);
  checkWritten(table, written);
  return 0;
}

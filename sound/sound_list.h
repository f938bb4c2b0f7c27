#ifndef TRAKMER_SOUND_SOUND_LIST_H_
#define TRAKMER_SOUND_SOUND_LIST_H_

#include <array>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/diagnostics.h"
#include "files/text_file.h"
#include "routeline/route_line.h"

namespace trakmer {

// A sound file name of the simulator's sound list: at most 12 characters.
using SoundName = ShortText<12>;

// Slots of the sound list, numbered 0 to 19.
inline constexpr int kSoundSlots = 20;

// The sound list in memory: one name per slot. An empty slot has no entry and
// is not written back; a slot may hold "@", a number that had no name.
struct SoundTable {
  std::array<SoundName, kSoundSlots> slots;
};

// One line of the sound list as loadSoundList took it, for the pack check.
struct SoundListEntry {
  LineNumber line = 0;
  std::string number;     // field 1
  int slot = 0;           // its low 8 bits, the slot it names; 20 and more name none
  bool isNumber = false;  // false: field 1 is no whole number, and so names slot 0
  std::string name;       // field 2 as read, "@" when there is none
};

// Empties every slot of `table`, then reads the sound list `list` to its end:
// field 1 of a line is the slot number (its low 8 bits), field 2 the name.
// Lines with an empty field 1 or one that begins with "/" are passed over; so
// is a line whose number selects no slot, with a warning to `diagnostics`. A
// later line for the same slot replaces the earlier name. Records every line
// that names a slot in `entries` when there is one.
void loadSoundList(SoundTable& table, TextReader& list, DiagnosticSink& diagnostics,
                   std::vector<SoundListEntry>* entries = nullptr);

// A flaw of a sound list that a rewrite would turn into lost slots: a line
// that ends in LF alone (the file was saved with Unix line ends, so the reader
// sees lines of 255 characters), or a line longer than 255 characters.
struct SoundListFlaw {
  enum class Kind { none, bareLineFeed, longLine };
  Kind kind = Kind::none;
  LineNumber line = 0;  // the first line that has the flaw, from 1
};

// Reads `list` to its end and tells its first flaw, then goes back to its start.
SoundListFlaw findSoundListFlaw(TextReader& list);

// What `flaw` of the list `list` is and how to mend it, as a warning.
Diagnostic flawWarning(const SoundListFlaw& flaw, const std::string& list);

// Writes every slot of `table` that is not empty to `list`, in slot order, as
// the route line of the slot number and the name.
void saveSoundList(const SoundTable& table, TextWriter& list);

}  // namespace trakmer

#endif  // TRAKMER_SOUND_SOUND_LIST_H_

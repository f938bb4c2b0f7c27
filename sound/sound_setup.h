#ifndef TRAKMER_SOUND_SOUND_SETUP_H_
#define TRAKMER_SOUND_SOUND_SETUP_H_

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "files/text_file.h"
#include "rules/random.h"
#include "rules/run_state.h"
#include "sound/sound_list.h"

namespace trakmer {

// The names of the sound list and of the sound set file of each kind of train.
inline constexpr std::string_view kSoundListName = "dzwieki.dat";
constexpr std::string_view soundSetName(TrainKind kind) {
  return kind == TrainKind::stopping ? "dzw_osob.dat" : "dzw_posp.dat";
}

// Reads lines of the sound set file `soundSet` up to and including the next
// separator line (field 1 begins with "/"), treating the file as a ring: past
// its end, and right after a separator that is its last line, reading goes on
// from its first line. Returns false, after at most two rounds, when the file
// has no separator line at all.
bool skipToSeparator(TextReader& soundSet);

// Seeds `source` again, draws n from 1..100 and leaves `soundSet` after the
// n-th separator around the ring, which is the section ((n - 1) mod s) + 1 of
// its s sections. Returns false, leaving the position open, when the file has
// no separator line.
bool seekRandomSection(TextReader& soundSet, RandomSource& source);

// One line of a section as readSoundSection took it, for the pack check.
struct SoundSectionLine {
  LineNumber line = 0;
  std::string name;  // cut to 12 characters
  bool cut = false;  // the line was longer than 12 characters
};

// True for a line that begins a section of a sound set file: its field 1
// begins with "/".
bool isSeparatorLine(const RouteLine& line);

// The numbers of the separator lines of `soundSet`, from its first line to
// the end of its data; its lineNumber() is then its last line.
std::vector<LineNumber> separatorLines(TextReader& soundSet);

// Reads the section at the position of `soundSet` into `table`: its first line
// into slot 11, the next ones into slots 15 to 19, each line whole and cut to
// 12 characters. The run of slots 15 to 19 ends after the first line that is
// empty or begins with "/", which is still stored; at the end of the data the
// slot being read becomes empty. Later slots keep their names.
// Records each line read in `lines` when there is one.
void readSoundSection(SoundTable& table, TextReader& soundSet,
                      std::vector<SoundSectionLine>* lines = nullptr);

// seekRandomSection, then readSoundSection. Returns false, with `table`
// unchanged, when `soundSet` has no separator line.
bool applySoundSet(SoundTable& table, TextReader& soundSet, RandomSource& source);

// Rewrites the sound list "dzwieki.dat" of the current directory (found
// whatever its letter case) with the sounds of a random section of
// "dzw_osob.dat" (a stopping train) or "dzw_posp.dat" (a fast train). When that
// file is missing, cannot be read or has no section, or when the list has a
// flaw that a rewrite would turn into lost slots, writes "Nie ustawiam
// dzwiekow!!!" to `out` and leaves the list alone; why goes to `diagnostics`,
// as do other warnings. The list is replaced only once its new text is
// complete; from then on an interrupt says `interruptNote` (see
// ReplacementFile::commit). Returns true when the list was rewritten. A
// missing or unreadable list, one that may not be written, or a failed rewrite
// throws RunTimeStop.
bool soundSetup(TrainKind kind, RandomSource& source, std::ostream& out,
                DiagnosticSink& diagnostics, const std::string& interruptNote = {});

// Throws, writing nothing, the stop that soundSetup would meet at once
// because dzwieki.dat of the current directory may not be written: for a
// look before a run's questions.
void trySoundListWriting();

}  // namespace trakmer

#endif  // TRAKMER_SOUND_SOUND_SETUP_H_

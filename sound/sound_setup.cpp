#include "sound/sound_setup.h"

#include <optional>
#include <string_view>

#include "console/console.h"
#include "files/replacement_file.h"
#include "messages/translation.h"
#include "routeline/route_line.h"

namespace trakmer {

namespace {

constexpr FilePlaces kSoundListReadPlaces{kSoundUnit, 0x0100};
constexpr FilePlaces kSoundListWritePlaces{kSoundUnit, 0x0200};
constexpr FilePlaces kSoundSetPlaces{kSoundUnit, 0x0300};
constexpr StopPlace kNotSettingPlace{kSoundUnit, 0x0401};
constexpr std::string_view kNotSetting = "Nie ustawiam dzwiekow!!!";

// The slot of a section's first line, and the run of slots that follows it.
constexpr std::size_t kFirstLineSlot = 11;
constexpr std::size_t kRunFirstSlot = 15;
constexpr std::size_t kRunLastSlot = 19;

// One whole line of the sound set file, cut to a sound name; empty at the end.
SoundName readSoundName(TextReader& soundSet, std::vector<SoundSectionLine>* lines) {
  char text[SoundName::kCapacity];
  const SoundName name(std::string_view(text, soundSet.readTextLine(text, sizeof text)));
  if (lines != nullptr)
    lines->push_back({soundSet.lineNumber(), name.str(), soundSet.lastLineCut()});
  return name;
}

}  // namespace

bool isSeparatorLine(const RouteLine& line) {
  const FieldText& first = line.field(1);
  return !first.empty() && first.front() == '/';
}

std::vector<LineNumber> separatorLines(TextReader& soundSet) {
  soundSet.rewind();
  std::vector<LineNumber> lines;
  RouteLine line;
  while (!soundSet.atEnd()) {
    readRouteLine(line, soundSet);
    if (isSeparatorLine(line)) lines.push_back(soundSet.lineNumber());
  }
  return lines;
}

bool skipToSeparator(TextReader& soundSet) {
  // Reaching the end a second time means a whole round of the file had no separator.
  int rounds = 0;
  if (soundSet.atEnd()) {
    soundSet.rewind();
    ++rounds;
  }
  RouteLine line;
  for (;;) {
    readRouteLine(line, soundSet);
    const bool found = isSeparatorLine(line);
    if (soundSet.atEnd()) {
      soundSet.rewind();
      if (!found && ++rounds == 2) return false;
    }
    if (found) return true;
  }
}

bool seekRandomSection(TextReader& soundSet, RandomSource& source) {
  randomize(source);
  const int draw = random(source, 100) + 1;
  // Counted first, so that a file without sections ends the search; every s
  // skips bring the ring back to where it started, so s skips at most suffice.
  const int separators = static_cast<int>(separatorLines(soundSet).size());
  if (separators == 0) return false;
  soundSet.rewind();
  for (int skip = 0; skip < (draw - 1) % separators + 1; ++skip) skipToSeparator(soundSet);
  return true;
}

void readSoundSection(SoundTable& table, TextReader& soundSet,
                      std::vector<SoundSectionLine>* lines) {
  table.slots[kFirstLineSlot] = readSoundName(soundSet, lines);
  for (std::size_t slot = kRunFirstSlot; slot <= kRunLastSlot; ++slot) {
    const SoundName& name = table.slots[slot] = readSoundName(soundSet, lines);
    if (name.empty() || name.front() == '/') break;
  }
}

bool applySoundSet(SoundTable& table, TextReader& soundSet, RandomSource& source) {
  if (!seekRandomSection(soundSet, source)) return false;
  readSoundSection(table, soundSet);
  return true;
}

bool soundSetup(TrainKind kind, RandomSource& source, std::ostream& out,
                DiagnosticSink& diagnostics, const std::string& interruptNote) {
  // The list is found whatever its letter case and rewritten under its own name.
  TextReader list(std::string(kSoundListName), kSoundListReadPlaces);
  // Prepared before the list is read, so that a list that may not be written
  // stops the run before anything else happens.
  ReplacementFile newList(list.name(), kSoundListWritePlaces);
  const SoundListFlaw flaw = findSoundListFlaw(list);
  if (flaw.kind != SoundListFlaw::Kind::none) {
    diagnostics.report(flawWarning(flaw, list.name()));
    consoleWriteLine(out, kNotSetting, kNotSettingPlace);
    return false;
  }
  SoundTable table;
  loadSoundList(table, list, diagnostics);
  list.close();

  const std::string_view setName = soundSetName(kind);
  std::optional<TextReader> soundSet;
  try {
    soundSet.emplace(std::string(setName), kSoundSetPlaces);
  } catch (const RunTimeStop& stop) {
    // The sound set is optional: without it the list simply stays as it is.
    // One that is there but cannot be read is worth a word.
    if (stop.code != kFileNotFound) diagnostics.report({"", 0, Severity::warning, stop.what()});
  }
  if (!soundSet) {
    consoleWriteLine(out, kNotSetting, kNotSettingPlace);
    return false;
  }
  if (!applySoundSet(table, *soundSet, source)) {
    diagnostics.report(
        {std::string(setName), 0, Severity::warning, tr("no section: no line begins with \"/\"")});
    consoleWriteLine(out, kNotSetting, kNotSettingPlace);
    return false;
  }

  saveSoundList(table, newList.writer());
  newList.commit(interruptNote);
  return true;
}

void trySoundListWriting() { tryWritingOver(std::string(kSoundListName), kSoundListWritePlaces); }

}  // namespace trakmer

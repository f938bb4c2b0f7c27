#ifndef TRAKMER_CHECK_SOUND_CHECK_H_
#define TRAKMER_CHECK_SOUND_CHECK_H_

#include "console/diagnostics.h"
#include "files/text_file.h"

namespace trakmer {

// Reports what is wrong in the sound list "dzwieki.dat", open as `list`, as
// the sound set-up reads it.
void checkSoundList(TextReader& list, DiagnosticSink& diagnostics);

// Reports what is wrong in a sound set file, open as `soundSet`: no section,
// a section without lines, a section line at the end (its section wraps to
// the top), names that are cut, as the sound set-up reads each section.
void checkSoundSet(TextReader& soundSet, DiagnosticSink& diagnostics);

}  // namespace trakmer

#endif  // TRAKMER_CHECK_SOUND_CHECK_H_

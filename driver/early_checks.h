#ifndef TRAKMER_DRIVER_EARLY_CHECKS_H_
#define TRAKMER_DRIVER_EARLY_CHECKS_H_

// What a run can tell before its questions, so that no answer is wasted on a
// run that cannot end well: where the pack is when moduly.dat is missing, a
// folder that takes no new file, a sound list that may not be written, and
// names that the system would not keep as typed.

#include <string>

#include "console/refusal.h"
#include "console/run_time_stop.h"
#include "files/text_file.h"

namespace trakmer {

// `stop`, the stop for a missing or unreadable moduly.dat in the current
// directory, with the folder searched named and, where the pack is plainly
// elsewhere, what to do: the program was started from inside an archive, or
// a folder here holds a moduly.dat.
RunTimeStop withCatalogueFolder(const RunTimeStop& stop);

// Throws the stop that the run would meet after its questions because this
// folder takes no new file (the route) or dzwieki.dat may not be written,
// each saying what to do; writes nothing. `routePlaces` are the route's.
void tryFilesToWrite(FilePlaces routePlaces);

// The refusal of a file to write under `name` as the user typed it (see
// platform::nameNotKeptAsTyped): "NAME: reason; give another name"; none
// when it may be written.
Refused unkeptNameProblem(const std::string& name);

}  // namespace trakmer

#endif  // TRAKMER_DRIVER_EARLY_CHECKS_H_

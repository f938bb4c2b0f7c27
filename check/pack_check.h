#ifndef TRAKMER_CHECK_PACK_CHECK_H_
#define TRAKMER_CHECK_PACK_CHECK_H_

#include "routeline/diagnostics.h"

namespace trakmer {

// Checks the pack in the current directory: "moduly.dat", every module it
// names, "dzwieki.dat" and both sound set files, read by the readers that the
// generator uses. Writes nothing; every finding goes to `diagnostics`, file by
// file in the order of their lines. Returns the number of files read.
int checkPack(DiagnosticSink& diagnostics);

}  // namespace trakmer

#endif  // TRAKMER_CHECK_PACK_CHECK_H_

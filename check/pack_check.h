#ifndef TRAKMER_CHECK_PACK_CHECK_H_
#define TRAKMER_CHECK_PACK_CHECK_H_

#include "pack/catalogue.h"
#include "routeline/diagnostics.h"

namespace trakmer {

// Checks the pack in the current directory: "moduly.dat", every module it
// names, "dzwieki.dat" and both sound set files, read by the readers that the
// generator uses. Writes nothing; every finding goes to `diagnostics`, file by
// file in the order of their lines. Returns the number of files read. Keeps
// the catalogue as it was read in `catalogue` and `layout` when they are given
// (both untouched when it cannot be read), for the dry runs that follow.
int checkPack(DiagnosticSink& diagnostics, ModuleCatalogue* catalogue = nullptr,
              CatalogueLayout* layout = nullptr);

}  // namespace trakmer

#endif  // TRAKMER_CHECK_PACK_CHECK_H_

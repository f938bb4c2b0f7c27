#ifndef TRAKMER_CHECK_PACK_CHECK_H_
#define TRAKMER_CHECK_PACK_CHECK_H_

#include <string>

#include "pack/catalogue.h"
#include "routeline/diagnostics.h"

namespace trakmer {

// What checkPack read.
struct PackRead {
  int files = 0;              // the files read
  bool catalogue = false;     // the catalogue was read as the generator reads it
  std::string catalogueName;  // its name on disk (found ignoring letter case, perhaps)
};

// Checks the pack in the current directory: "moduly.dat", every module it
// names, "dzwieki.dat" and both sound set files, read by the readers that the
// generator uses. Writes nothing; every finding goes to `diagnostics`, file by
// file in the order of their lines. A file saved as Unicode text gets one
// finding that says so, and no other. Keeps the catalogue as it was read in
// `catalogue` and `layout` when they are given (both untouched when it cannot
// be read, or is Unicode text), for the dry runs that follow.
PackRead checkPack(DiagnosticSink& diagnostics, ModuleCatalogue* catalogue = nullptr,
                   CatalogueLayout* layout = nullptr);

}  // namespace trakmer

#endif  // TRAKMER_CHECK_PACK_CHECK_H_

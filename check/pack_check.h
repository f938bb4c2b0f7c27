#ifndef TRAKMER_CHECK_PACK_CHECK_H_
#define TRAKMER_CHECK_PACK_CHECK_H_

#include <string>

#include "check/line_ends.h"
#include "check/module_check.h"
#include "console/diagnostics.h"
#include "files/text_file.h"
#include "pack/catalogue.h"

namespace trakmer {

// What checkPack read.
struct PackRead {
  int files = 0;              // the files read
  bool catalogue = false;     // the catalogue was read as the generator reads it
  std::string catalogueName;  // its name on disk (found ignoring letter case, perhaps)
};

// Checks one module file, open as `module`, as checkPack checks each module
// that the catalogue names for `use`: how it was saved, its line ends (`ends`,
// as scanLineEnds found them) and its lines.
void checkModuleFile(TextReader& module, const LineEnds& ends, const ModuleUse& use,
                     DiagnosticSink& diagnostics);

// Checks the pack in the current directory: "moduly.dat", every module it
// names, "dzwieki.dat" and both sound set files, read by the readers that the
// generator uses. Writes nothing; every finding goes to `diagnostics`, file by
// file in the order of their lines. A file saved as Unicode text gets a
// finding that says what that does to its first line, and is checked as the
// generator reads it. Keeps the catalogue as it was read in `catalogue` and
// `layout` when they are given (both untouched when it cannot be read), for
// the dry runs that follow.
PackRead checkPack(DiagnosticSink& diagnostics, ModuleCatalogue* catalogue = nullptr,
                   CatalogueLayout* layout = nullptr);

}  // namespace trakmer

#endif  // TRAKMER_CHECK_PACK_CHECK_H_

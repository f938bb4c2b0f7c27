#ifndef TRAKMER_CHECK_CATALOGUE_CHECK_H_
#define TRAKMER_CHECK_CATALOGUE_CHECK_H_

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "console/diagnostics.h"
#include "pack/catalogue.h"

namespace trakmer {

// A module that the catalogue names, with the lines that name it.
struct NamedModule {
  std::string name;               // as the generator opens it: the entry cut to 12 characters
  std::vector<LineNumber> lines;  // the catalogue lines of its entries
  std::vector<int> listNumbers;   // the lists (1 to 8) that name it
};

// Reports what is wrong in the catalogue as the generator reads it (`catalogue`
// and where its parts were found, `layout`) to `diagnostics`, under the file
// name `file`. Returns the module names to check, each once, in file order:
// every entry that the generator may pick and open, those that begin with "/"
// included; a header read as an entry is reported here and not returned.
std::vector<NamedModule> checkCatalogue(const std::string& file, const ModuleCatalogue& catalogue,
                                        const CatalogueLayout& layout, DiagnosticSink& diagnostics);

// The line at which a finding about the list numbered `listNumber` (1 to 8) points: the
// first entry that names `module` (as the generator opens it) when one is
// given, else the list's header, else, for a list that the file ends before,
// the file's last line; at least 1.
LineNumber catalogueLine(const CatalogueLayout& layout, int listNumber,
                         const std::string& module = "");

// Reports, as a note at its line, every entry of the catalogue that none of
// `runs` dry runs took; `picked` holds the entries taken, as their list's
// number (1 to 8) and name as the generator opens it. The entries named in
// `leftOut` (--without), which no run was to take, are passed over.
void reportUnpickedEntries(const std::string& file, const CatalogueLayout& layout,
                           const std::set<std::pair<int, std::string>>& picked, int runs,
                           DiagnosticSink& diagnostics, const std::set<std::string>& leftOut = {});

}  // namespace trakmer

#endif  // TRAKMER_CHECK_CATALOGUE_CHECK_H_

#ifndef TRAKMER_CHECK_HEADER_FINDINGS_H_
#define TRAKMER_CHECK_HEADER_FINDINGS_H_

// The findings about a module's header: its length and station lines, as the
// copier's header search finds them.

#include "check/module_finding.h"
#include "files/text_file.h"
#include "modules/module_context.h"

namespace trakmer {

// Reads the header of `module` from its first line, as the copier does, into
// `header`, and adds the findings about it: a line missing, a value that is no
// whole number or is kept in 8 bits, a length of 0 in an ordinary list, likely
// typos of the header's keywords on the lines that the search passes over.
// False when the header lacks a line, so that no line of the module reaches
// the route; the body is then not checked.
bool checkHeader(TextReader& module, const ModuleUse& use, ModuleHeader& header,
                 FindingList& findings);

}  // namespace trakmer

#endif  // TRAKMER_CHECK_HEADER_FINDINGS_H_

#ifndef TRAKMER_APP_MODULE_FINDINGS_H_
#define TRAKMER_APP_MODULE_FINDINGS_H_

// The pack check's findings about one module, for its picture: where the
// command line puts the check and the picture together.

#include <vector>

#include "files/text_file.h"
#include "plot/module_picture.h"

namespace trakmer {

// What the pack check finds in the open module `module` (and in its line
// ends, read from its file), each finding in the compilers' form, in the
// order the check tells them. Leaves the module at its first line.
std::vector<LineFinding> checkFindings(TextReader& module);

}  // namespace trakmer

#endif  // TRAKMER_APP_MODULE_FINDINGS_H_

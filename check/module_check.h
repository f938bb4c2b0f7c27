#ifndef TRAKMER_CHECK_MODULE_CHECK_H_
#define TRAKMER_CHECK_MODULE_CHECK_H_

#include "routeline/diagnostics.h"
#include "routeline/text_file.h"

namespace trakmer {

// What the catalogue says of a module that matters to its check.
struct ModuleUse {
  bool ordinary = false;  // named in an ordinary list, where a length of 0 adds nothing
};

// Reports what is wrong in the module open as `module`, read as the copier
// and the line rules read it: its header, lines that are cut, directives
// without a line to steer or with one their rule cannot use, blocks without
// an end, limit zones left open, signal and sign lines too short for their
// rule, positions that are no whole numbers, likely typos of keywords, and
// values that wrap to 8 bits. Findings come in the order of the lines.
void checkModule(TextReader& module, const ModuleUse& use, DiagnosticSink& diagnostics);

}  // namespace trakmer

#endif  // TRAKMER_CHECK_MODULE_CHECK_H_

#ifndef TRAKMER_CHECK_MODULE_CHECK_H_
#define TRAKMER_CHECK_MODULE_CHECK_H_

// The check of one module, in three parts: the walks through the rules
// (check/rule_walks.h), the check of the text (check/text_check.h), and the
// findings of each kind (check/*_findings.h).

#include <vector>

#include "check/module_finding.h"
#include "console/diagnostics.h"
#include "files/text_file.h"

namespace trakmer {

// What is wrong in the module open as `module`, read as the copier and the
// line rules read it: its header, lines that are cut, positions that are no
// whole numbers, likely typos of keywords and values that wrap to 8 bits, as
// the text stands; and what the generator does with each line, as the rules
// themselves tell it when the module is taken with every outcome of every
// single draw and both trains (directives without a line to steer or with a
// line their rule cannot use, rules that apply to a line as well, texts that
// lie behind a line's end, blocks without an end, limit zones left open, speeds
// that stop the run). Findings come in the order of the lines.
std::vector<ModuleFinding> findModuleFindings(TextReader& module, const ModuleUse& use);

// Reports the findings of findModuleFindings to `diagnostics`.
void checkModule(TextReader& module, const ModuleUse& use, DiagnosticSink& diagnostics);

}  // namespace trakmer

#endif  // TRAKMER_CHECK_MODULE_CHECK_H_

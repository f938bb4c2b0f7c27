/*
 * Runs the pack check on one open module, rewinding it before and after, and turns each collected
 * diagnostic into a finding for the picture.
 */
#include "app/module_findings.h"

#include "check/compiler_style.h"
#include "check/line_ends.h"
#include "check/pack_check.h"
#include "console/diagnostics.h"

namespace trakmer {

std::vector<LineFinding> checkFindings(TextReader& module) {
  module.rewind();
  LineEnds ends;
  // When the scan fails, the check still runs, with default line ends.
  if (!scanLineEnds(module.name(), ends)) ends = LineEnds{};
  CollectedDiagnostics found;
  checkModuleFile(module, ends, ModuleUse{}, found);
  module.rewind();
  std::vector<LineFinding> findings;
  for (const Diagnostic& diagnostic : found.all) {
    findings.push_back(
        {diagnostic.line, diagnostic.severity == Severity::error, compilerStyle(diagnostic)});
  }
  return findings;
}

}  // namespace trakmer

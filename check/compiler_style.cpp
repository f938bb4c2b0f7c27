/*
 * Turns findings into one-line texts and passes them along a chain of sinks. FindingsFromDirectory
 * renames the file and hands the finding to the next sink; CompilerStyleDiagnostics counts and
 * writes it. Sorting is a separate step on a collected list, since the sinks forward findings as
 * they come.
 */
#include "check/compiler_style.h"

#include <algorithm>
#include <limits>

#include "console/console.h"
#include "platform/platform.h"

namespace trakmer {

namespace {

std::string_view severityName(Severity severity) {
  switch (severity) {
    case Severity::error:
      return "error";
    case Severity::warning:
      return "warning";
    case Severity::note:
      break;
  }
  return "note";
}

}  // namespace

void reportInLineOrder(std::vector<Diagnostic> findings, DiagnosticSink& diagnostics) {
  std::stable_sort(findings.begin(), findings.end(), [](const Diagnostic& a, const Diagnostic& b) {
    constexpr LineNumber kLast = std::numeric_limits<LineNumber>::max();
    return (a.line == 0 ? kLast : a.line) < (b.line == 0 ? kLast : b.line);
  });
  for (const Diagnostic& finding : findings) diagnostics.report(finding);
}

std::string quoted(std::string_view text) { return "\"" + escapeControls(text) + "\""; }

std::string compilerStyle(const Diagnostic& diagnostic) {
  std::string text = diagnostic.file;
  // Each part of the prefix is left out when unset: without file and line the text starts at the
  // severity.
  if (diagnostic.line > 0) text += ":" + std::to_string(diagnostic.line);
  if (!text.empty()) text += ": ";
  text += severityName(diagnostic.severity);
  text += ": ";
  return text + diagnostic.text;
}

std::vector<std::string> compilerStyle(const std::vector<Diagnostic>& findings) {
  std::vector<std::string> lines;
  for (const Diagnostic& finding : findings) lines.push_back(compilerStyle(finding));
  return lines;
}

void FindingsFromDirectory::report(const Diagnostic& diagnostic) {
  if (directory_.empty() || diagnostic.file.empty()) return next_.report(diagnostic);
  // The finding is const and its sender may still use it, so the new name goes into a copy.
  Diagnostic named = diagnostic;
  named.file = platform::pathInDirectory(directory_, diagnostic.file);
  next_.report(named);
}

void CompilerStyleDiagnostics::report(const Diagnostic& diagnostic) {
  if (diagnostic.severity == Severity::error) ++errors_;
  if (diagnostic.severity == Severity::warning) ++warnings_;
  // Line ends of the program's own console text; editors take either.
  consoleWriteLine(out_, compilerStyle(diagnostic), kCheckOutputPlace);
}

}  // namespace trakmer

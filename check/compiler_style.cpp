#include "check/compiler_style.h"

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

std::string compilerStyle(const Diagnostic& diagnostic) {
  std::string text = diagnostic.file;
  if (diagnostic.line > 0) text += ":" + std::to_string(diagnostic.line);
  if (!text.empty()) text += ": ";
  text += severityName(diagnostic.severity);
  text += ": ";
  return text + diagnostic.text;
}

void CompilerStyleDiagnostics::report(const Diagnostic& diagnostic) {
  if (diagnostic.severity == Severity::error) ++errors_;
  if (diagnostic.severity == Severity::warning) ++warnings_;
  // Line ends of the program's own console text; editors take either.
  out_ << compilerStyle(diagnostic) << "\r\n";
}

}  // namespace trakmer

#include "routeline/diagnostics.h"

#include "routeline/console.h"

namespace trakmer {

void ConsoleDiagnostics::report(const Diagnostic& diagnostic) {
  std::string text;
  if (!diagnostic.file.empty()) text = diagnostic.file + ": ";
  if (diagnostic.line > 0) text += "wiersz " + std::to_string(diagnostic.line) + ": ";
  writeDiagnostic(err_, text + diagnostic.text);
}

}  // namespace trakmer

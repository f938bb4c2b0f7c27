/*
 * Puts diagnostics into one line of text, with the file and line number in front when they are
 * known, and builds counted and comma-separated phrases for messages.
 */
#include "routeline/diagnostics.h"

#include "routeline/console.h"

namespace trakmer {

void ConsoleDiagnostics::report(const Diagnostic& diagnostic) {
  std::string text;
  if (!diagnostic.file.empty()) text = diagnostic.file + ": ";
  // A line number of 0 or less leaves this part out.
  if (diagnostic.line > 0) text += "wiersz " + std::to_string(diagnostic.line) + ": ";
  writeDiagnostic(err_, text + diagnostic.text);
}

std::string plural(int count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

std::string listed(const std::vector<std::string>& items) {
  std::string text;
  // Items "a" and "b" give "a, b"; no items give "".
  for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
  return text;
}

std::string listed(const std::vector<LineNumber>& numbers) {
  std::vector<std::string> items;
  for (const LineNumber number : numbers) items.push_back(std::to_string(number));
  return listed(items);
}

}  // namespace trakmer

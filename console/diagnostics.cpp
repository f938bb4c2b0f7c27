/*
 * Words the messages that several jobs share, and puts a finding's file and line, where it has
 * them, before its text. The line goes out through writeDiagnostic, which escapes control
 * characters; the severity is not shown.
 */
#include "console/diagnostics.h"

#include "console/console.h"
#include "messages/translation.h"

namespace trakmer {

void ConsoleDiagnostics::report(const Diagnostic& diagnostic) {
  std::string text;
  if (!diagnostic.file.empty()) text = diagnostic.file + ": ";
  if (diagnostic.line > 0) text += tr("line %d", diagnostic.line) + ": ";
  writeDiagnostic(err_, text + diagnostic.text);
}

std::string nameTooLongMessage(const std::string& name) {
  return tr("%s: the file name is too long", name);
}

std::string pictureOverRouteMessage(const std::string& name) {
  return tr("%s: it is the route file; the picture does not replace it, give another name", name);
}

std::string listed(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
  return text;
}

// Goes through the version for texts: 3 and 17 give "3, 17", and an empty list gives an empty
// text.
std::string listed(const std::vector<LineNumber>& numbers) {
  std::vector<std::string> items;
  for (const LineNumber number : numbers) items.push_back(std::to_string(number));
  return listed(items);
}

}  // namespace trakmer

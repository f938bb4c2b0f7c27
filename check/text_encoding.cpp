#include "check/text_encoding.h"

#include <string_view>

#include "messages/translation.h"

namespace trakmer {

TextEncoding encodingOf(TextReader& file) {
  char first[3];
  const std::string_view start(first, file.readTextLine(first, sizeof first));
  file.rewind();
  if (start == "\xEF\xBB\xBF") return TextEncoding::utf8WithMark;
  if (start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF")) return TextEncoding::utf16;
  return TextEncoding::singleBytes;
}

void reportEncoding(TextEncoding encoding, const std::string& file, DiagnosticSink& diagnostics) {
  switch (encoding) {
    case TextEncoding::singleBytes:
      return;
    case TextEncoding::utf8WithMark:
      diagnostics.report({file, 1, Severity::error,
                          tr("saved as UTF-8 with a byte-order mark (Notepad's \"UTF-8\"): the "
                             "program reads the mark as 3 characters at the start of line 1, and "
                             "letters beyond ASCII as 2 or 3 characters each")});
      break;
    case TextEncoding::utf16:
      diagnostics.report({file, 1, Severity::error,
                          tr("saved as UTF-16 (Notepad's \"Unicode\"): the program reads each "
                             "character as 2 bytes, one of them 0, so that no line reads as "
                             "meant")});
      break;
  }
  diagnostics.report({file, 1, Severity::note,
                      tr("save it as \"ANSI\" (Notepad: Save As, Encoding), then check again: "
                         "the rest of the file is checked once it is saved so")});
}

}  // namespace trakmer

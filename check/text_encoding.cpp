#include "check/text_encoding.h"

#include <string_view>

#include "messages/translation.h"
#include "routeline/route_line.h"

namespace trakmer {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

}  // namespace

TextEncoding encodingOf(TextReader& file) {
  char first[3];
  // Three bytes are just the length of the UTF-8 mark, so plain equality is enough below; a
  // shorter first line gives a shorter view and cannot match.
  const std::string_view start(first, file.readTextLine(first, sizeof first));
  file.rewind();
  if (start == kUtf8Mark) return TextEncoding::utf8WithMark;
  if (start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF")) return TextEncoding::utf16;
  return TextEncoding::singleBytes;
}

void reportEncoding(TextEncoding encoding, TextReader& file, FirstLineRole role,
                    DiagnosticSink& diagnostics) {
  switch (encoding) {
    case TextEncoding::singleBytes:
      return;
    case TextEncoding::utf8WithMark: {
      char text[kMaxLineLength];
      const std::string_view line(text, file.readTextLine(text, sizeof text));
      file.rewind();
      const std::string with = role(line);
      // substr throws when the line is shorter than the mark, so this case needs a file in which
      // encodingOf found the mark.
      const std::string without = role(line.substr(kUtf8Mark.size()));
      if (with != without) {
        diagnostics.report(
            {file.name(), 1, Severity::error,
             tr("saved as UTF-8 with a byte-order mark (Notepad's \"UTF-8\"): the program reads "
                "the mark as 3 characters at the start of line 1, so that it takes line 1 as %s "
                "instead of %s; letters beyond ASCII are 2 or 3 characters each to it",
                with, without)});
      } else {
        diagnostics.report(
            {file.name(), 1, Severity::note,
             tr("saved as UTF-8 with a byte-order mark (Notepad's \"UTF-8\"): the program reads "
                "the mark as 3 characters at the start of line 1, and takes line 1 as %s all the "
                "same; letters beyond ASCII are 2 or 3 characters each to it",
                with)});
      }
      break;
    }
    case TextEncoding::utf16:
      diagnostics.report({file.name(), 1, Severity::error,
                          tr("saved as UTF-16 (Notepad's \"Unicode\"): the program reads each "
                             "character as 2 bytes, one of them 0, so that no line reads as "
                             "meant")});
      break;
  }
  // Both Unicode cases break to here, so the advice follows either finding; single bytes have
  // returned above.
  diagnostics.report(
      {file.name(), 1, Severity::note, tr("save it as \"ANSI\" (Notepad: Save As, Encoding)")});
}

}  // namespace trakmer

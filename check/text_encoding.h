#ifndef TRAKMER_CHECK_TEXT_ENCODING_H_
#define TRAKMER_CHECK_TEXT_ENCODING_H_

#include <string>
#include <string_view>

#include "console/diagnostics.h"
#include "files/text_file.h"

namespace trakmer {

// How a file of the pack was saved, as far as its first bytes tell: in single
// bytes, as the program reads every file, or as Unicode text with the
// byte-order mark that Windows editors put first (Notepad's "UTF-8" and
// "Unicode").
enum class TextEncoding { singleBytes, utf8WithMark, utf16 };

// The encoding that the first bytes of `file` show. Reads its first line and
// goes back to the start.
TextEncoding encodingOf(TextReader& file);

// What the reader of a kind of file makes of `line` when it is the file's
// first line, in a few words ("the length line \"//*dlugosc\"").
using FirstLineRole = std::string (*)(std::string_view line);

// For a file saved as Unicode text, reports at line 1 what the program makes
// of it, and a note on how to save it instead; nothing for single bytes. UTF-16
// is an error. A byte-order mark is an error where it changes what line 1 is
// to the file's reader (`role` of the line with the mark and without it), and
// a note where it does not. Leaves `file` at its start; the rest of the file is
// to be checked as the program reads it.
void reportEncoding(TextEncoding encoding, TextReader& file, FirstLineRole role,
                    DiagnosticSink& diagnostics);

}  // namespace trakmer

#endif  // TRAKMER_CHECK_TEXT_ENCODING_H_

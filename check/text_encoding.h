#ifndef TRAKMER_CHECK_TEXT_ENCODING_H_
#define TRAKMER_CHECK_TEXT_ENCODING_H_

#include <string>

#include "routeline/diagnostics.h"
#include "routeline/text_file.h"

namespace trakmer {

// How a file of the pack was saved, as far as its first bytes tell: in single
// bytes, as the program reads every file, or as Unicode text with the
// byte-order mark that Windows editors put first (Notepad's "UTF-8" and
// "Unicode").
enum class TextEncoding { singleBytes, utf8WithMark, utf16 };

// The encoding that the first bytes of `file` show. Reads its first line and
// goes back to the start.
TextEncoding encodingOf(TextReader& file);

// For a file saved as Unicode text: reports, at line 1 of `file`, one error
// that says how it was saved and what the program makes of it, and a note on
// how to save it instead. Nothing for single bytes.
void reportEncoding(TextEncoding encoding, const std::string& file, DiagnosticSink& diagnostics);

}  // namespace trakmer

#endif  // TRAKMER_CHECK_TEXT_ENCODING_H_

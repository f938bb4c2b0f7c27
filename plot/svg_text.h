#ifndef TRAKMER_PLOT_SVG_TEXT_H_
#define TRAKMER_PLOT_SVG_TEXT_H_

#include <string>
#include <string_view>

namespace trakmer {

// Appends `value` with at most one decimal and no trailing ".0": the precision
// of every coordinate in the picture.
void appendNumber(std::string& out, double value);

// `value` as appendNumber writes it.
std::string numberText(double value);

// Appends the bytes of `text` as XML character data. Route files are single
// bytes of an unknown code page: bytes from 128 up are written as the
// characters of the same number, so that the document stays valid UTF-8, and
// control characters, which XML does not allow, as "?".
void appendXmlText(std::string& out, std::string_view text);

// Appends `text`, valid UTF-8, as XML character data: as appendXmlText does,
// but with the characters from U+0080 up as they are.
void appendXmlUtf8Text(std::string& out, std::string_view text);

}  // namespace trakmer

#endif  // TRAKMER_PLOT_SVG_TEXT_H_

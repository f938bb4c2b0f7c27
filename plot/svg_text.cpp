#include "plot/svg_text.h"

#include <charconv>
#include <cstdio>

namespace trakmer {

void appendNumber(std::string& out, double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1);
  std::string_view number(text, static_cast<std::size_t>(result.ptr - text));
  if (number.size() >= 2 && number.substr(number.size() - 2) == ".0") number.remove_suffix(2);
  if (number == "-0") number = "0";
  out += number;
}

std::string numberText(double value) {
  std::string text;
  appendNumber(text, value);
  return text;
}

namespace {

// Appends the byte `c` below 128 as XML character data, and control
// characters, which XML does not allow, as "?"; false for a byte from 128 up,
// which the caller writes its own way.
bool appendAsciiXml(std::string& out, char c) {
  const auto byte = static_cast<unsigned char>(c);
  switch (c) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '"':
      out += "&quot;";
      break;
    default:
      if (byte >= 0x80) return false;
      out += byte < 0x20 && c != '\t' ? '?' : c;
  }
  return true;
}

}  // namespace

void appendXmlText(std::string& out, std::string_view text) {
  for (const char c : text) {
    if (appendAsciiXml(out, c)) continue;
    char reference[8];
    std::snprintf(reference, sizeof reference, "&#%u;", static_cast<unsigned char>(c));
    out += reference;
  }
}

void appendXmlUtf8Text(std::string& out, std::string_view text) {
  for (const char c : text) {
    if (!appendAsciiXml(out, c)) out += c;
  }
}

}  // namespace trakmer

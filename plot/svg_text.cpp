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

void appendXmlText(std::string& out, std::string_view text) {
  for (const char c : text) {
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
        if (byte >= 0x80) {
          char reference[8];
          std::snprintf(reference, sizeof reference, "&#%u;", byte);
          out += reference;
        } else if (byte < 0x20 && c != '\t') {
          out += '?';
        } else {
          out += c;
        }
    }
  }
}

}  // namespace trakmer

/*
 * Turns message ids into text in the run's language and fills in their arguments. A lookup goes
 * through the built-in catalogue and falls back to the English id. Only text that came from the
 * catalogue is converted to the system's code page, and this happens before the arguments are
 * filled in.
 */
#include "messages/translation.h"

#include <cctype>

#include "messages/polish_catalogue.h"

namespace trakmer {

namespace {

// The run's choice of language, made once at its start (useLanguage): the one
// setting that the whole program shares, as a locale is, so that a message
// deep in the check needs no catalogue handed down to it.
struct MessageSettings {
  Language language = Language::english;
  FromUtf8 fromUtf8 = nullptr;
};
MessageSettings settings;

std::string inSystemPage(std::string_view text) {
  return settings.fromUtf8 != nullptr ? settings.fromUtf8(text) : std::string(text);
}

}  // namespace

void useLanguage(Language language, FromUtf8 fromUtf8) { settings = {language, fromUtf8}; }

Language messageLanguage() { return settings.language; }

const MessageCatalogue* catalogueOf(Language language) {
  // Built on the first call, whichever language is asked for, and kept until the program ends, so
  // views of its texts stay valid.
  static const MessageCatalogue polish(polishCatalogueBytes());
  return language == Language::polish ? &polish : nullptr;
}

std::string_view translation(Language language, std::string_view id) {
  const MessageCatalogue* catalogue = catalogueOf(language);
  if (catalogue == nullptr) return id;
  return catalogue->find(id).value_or(id);
}

std::string translatedText(std::string_view id) {
  const std::string_view text = translation(settings.language, id);
  // Equal pointers mean that translation() handed back `id` itself, which is left unconverted.
  return text.data() == id.data() ? std::string(id) : inSystemPage(text);
}

std::string translatedPlural(std::string_view one, std::string_view many, std::uint64_t n) {
  if (const MessageCatalogue* catalogue = catalogueOf(settings.language)) {
    if (const auto form = catalogue->findPlural(one, n)) return inSystemPage(*form);
  }
  // The English rule, so 0 takes `many`. These texts are not converted.
  return std::string(n == 1 ? one : many);
}

std::size_t utf8Characters(std::string_view text) {
  std::size_t count = 0;
  // Counts the bytes that do not continue a character (10xxxxxx): "b\xC5\x82\xC4\x85" has five
  // bytes and counts as 3.
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

// Arguments are copied in without being scanned, so a "%" in a file name stays. In "line %2$d of
// %1$s" the digits give position 2, thus arguments[1].
std::string fillMessage(std::string_view format, std::span<const std::string> arguments) {
  std::string text;
  std::size_t next = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%' || i + 1 == format.size()) {
      text += format[i];
      continue;
    }
    if (format[i + 1] == '%') {
      text += '%';
      ++i;
      continue;
    }
    // "%3$s": the third argument.
    std::size_t at = i + 1;
    std::size_t position = 0;
    while (at < format.size() && std::isdigit(static_cast<unsigned char>(format[at])))
      position = position * 10 + static_cast<std::size_t>(format[at++] - '0');
    std::size_t argument = next;
    if (position > 0 && at < format.size() && format[at] == '$') {
      argument = position - 1;
      ++at;
    } else {
      // Digits without "$" are no position, so reading starts again just after the "%".
      at = i + 1;
    }
    if (at >= format.size() || !std::isalpha(static_cast<unsigned char>(format[at])) ||
        argument >= arguments.size()) {
      text += format[i];
      continue;
    }
    text += arguments[argument];
    // A plain conversion after a numbered one continues from that argument.
    next = argument + 1;
    i = at;
  }
  return text;
}

}  // namespace trakmer

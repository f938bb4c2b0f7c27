#ifndef TRAKMER_MESSAGES_TRANSLATION_H_
#define TRAKMER_MESSAGES_TRANSLATION_H_

// The program's messages in the reader's language. Every text for people is
// written in the source as an English message id inside tr(), trUtf8() or
// trn() (or msg() where a table keeps it for a later tr()), as gettext's xgettext finds
// them (po/extract.sh); po/pl.po gives their Polish, compiled into the program.
// A message id is a format of C's printf: %s and %d (or %1$s, %2$d, ... where
// a translation puts them in another order) take the arguments in turn, and
// "%%" is a "%". The generator's own dialog, messages and run-time stops are
// no messages of this kind: they are the same bytes in every language.

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "messages/language.h"
#include "messages/message_catalogue.h"

namespace trakmer {

// Puts text of the catalogue (UTF-8) into the code page of the system's
// names, so that a message and the names in it are bytes of one code page.
using FromUtf8 = std::string (*)(std::string_view text);

// From now on, messages are given in `language`, their translations put
// through `fromUtf8`. Called once, at the start of main, before any message
// is made; until then (and in the tests, unless they choose), messages are
// English.
void useLanguage(Language language, FromUtf8 fromUtf8);

// The language that messages are given in.
Language messageLanguage();

// The catalogue of `language` built into the program; none for English,
// whose message ids are the texts.
const MessageCatalogue* catalogueOf(Language language);

// `id` in `language`, as the catalogue holds it (UTF-8), or `id` itself.
std::string_view translation(Language language, std::string_view id);

// `format` with its %s, %d, %N$s and %% filled from `arguments`: each
// conversion takes the next argument, or the Nth; one without an argument
// stays as it is.
std::string fillMessage(std::string_view format, std::span<const std::string> arguments);

// An argument of a message as its text: a text, or a whole number.
inline std::string messageArgument(std::string_view text) { return std::string(text); }
template <std::integral Number>
requires(!std::same_as<Number, char> && !std::same_as<Number, bool>) std::string
    messageArgument(Number number) {
  return std::to_string(number);
}

// The translation of the message id `id` in the language of the messages.
std::string translatedText(std::string_view id);

// The translation of the message `one`/`many` for the number `n`.
std::string translatedPlural(std::string_view one, std::string_view many, std::uint64_t n);

// The number of characters of the UTF-8 text `text`, as a column of text
// is measured.
std::size_t utf8Characters(std::string_view text);

// Marks `id` as a message whose translation a later tr() looks up, for a
// table that keeps its texts.
constexpr std::string_view msg(std::string_view id) { return id; }

// The message `id` in the language of the messages, filled from `arguments`
// (texts and whole numbers).
template <typename... Arguments>
std::string tr(std::string_view id, const Arguments&... arguments) {
  const std::string texts[] = {messageArgument(arguments)..., std::string()};
  return fillMessage(translatedText(id), std::span(texts, sizeof...(Arguments)));
}

// tr() for a document in UTF-8 (a picture, a web page): the translation in
// UTF-8 as the catalogue holds it, so that no letter is lost to a code page
// that lacks it. REQUIRES: `arguments` are UTF-8.
template <typename... Arguments>
std::string trUtf8(std::string_view id, const Arguments&... arguments) {
  const std::string texts[] = {messageArgument(arguments)..., std::string()};
  return fillMessage(translation(messageLanguage(), id), std::span(texts, sizeof...(Arguments)));
}

// The message `one` (for one thing) or `many` as the language forms it for
// the number `n`, filled from `n` and then `arguments`: "%d file", "%d files".
template <typename... Arguments>
std::string trn(std::string_view one, std::string_view many, std::uint64_t n,
                const Arguments&... arguments) {
  const std::string texts[] = {std::to_string(n), messageArgument(arguments)...};
  return fillMessage(translatedPlural(one, many, n), texts);
}

}  // namespace trakmer

#endif  // TRAKMER_MESSAGES_TRANSLATION_H_

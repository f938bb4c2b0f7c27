#include "messages/language.h"

#include <cstdlib>
#include <optional>

namespace trakmer {

namespace {

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// "pl" of "pl_PL.UTF-8@euro", "C" of "C.UTF-8".
std::string_view languagePart(std::string_view locale) {
  return locale.substr(0, locale.find_first_of("_.@"));
}

// The language that a locale or an entry of LANGUAGE names, among those the
// program speaks.
std::optional<Language> spoken(std::string_view locale) {
  const std::string_view part = languagePart(locale);
  if (part == "pl") return Language::polish;
  if (part == "en") return Language::english;
  return std::nullopt;
}

}  // namespace

LocaleVariables environmentLocale() {
  return {variable("LANGUAGE"), variable("LC_ALL"), variable("LC_MESSAGES"), variable("LANG")};
}

Language languageOf(const LocaleVariables& variables, std::string_view systemLocale) {
  std::string_view locale = systemLocale;
  for (const std::string* set : {&variables.lcAll, &variables.lcMessages, &variables.lang}) {
    if (!set->empty()) {
      locale = *set;
      break;
    }
  }
  const std::string_view part = languagePart(locale);
  if (part.empty() || part == "C" || part == "POSIX") return Language::english;
  // LANGUAGE lists the languages to try; one that is not spoken here is passed over.
  std::string_view list = variables.language;
  if (!list.empty()) {
    while (!list.empty()) {
      const std::size_t colon = list.find(':');
      if (const auto language = spoken(list.substr(0, colon))) return *language;
      list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    return Language::english;
  }
  return spoken(locale).value_or(Language::english);
}

}  // namespace trakmer

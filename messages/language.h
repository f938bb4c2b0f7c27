#ifndef TRAKMER_MESSAGES_LANGUAGE_H_
#define TRAKMER_MESSAGES_LANGUAGE_H_

#include <string>
#include <string_view>

namespace trakmer {

// The languages that the program speaks: its English message ids, and the
// Polish of po/pl.po.
enum class Language { english, polish };

// The variables that name the user's language, as gettext reads them.
struct LocaleVariables {
  std::string language;    // LANGUAGE: a list of languages, "pl:en"
  std::string lcAll;       // LC_ALL
  std::string lcMessages;  // LC_MESSAGES
  std::string lang;        // LANG
};

// Those variables of the program's environment; an unset one is empty.
LocaleVariables environmentLocale();

// The language of messages as gettext chooses it: the locale is the first of
// LC_ALL, LC_MESSAGES and LANG that is set, else `systemLocale` (the language
// of the system's interface where it has one apart from them, as Windows has;
// empty on Linux). No locale, C and POSIX give English; otherwise LANGUAGE,
// where set, names the languages to try in turn, and else the locale's own
// language counts. Polish for "pl" ("pl_PL.UTF-8"), English for any other.
Language languageOf(const LocaleVariables& variables, std::string_view systemLocale);

}  // namespace trakmer

#endif  // TRAKMER_MESSAGES_LANGUAGE_H_

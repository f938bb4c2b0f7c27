// The language of the program's words as users meet it: chosen by the
// variables of the locale as gettext reads them, for each kind of text (the
// help, a pack's findings, a picture, a refusal), while the generator's own
// dialog and the files it writes are the same bytes in every language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "testing/process.h"
#include "testing/run_program.h"
#include "testing/small_pack.h"
#include "testing/system_facts.h"

namespace trakmer {
namespace {

// The variables of a user's locale, and whether they ask for Polish.
struct LocaleCase {
  platform::Locale locale;
  bool polish;
};

const LocaleCase kLocales[] = {
    {{"LC_ALL=C"}, false},
    {{"LANG=pl_PL.UTF-8"}, true},
    {{"LC_ALL=pl_PL.UTF-8"}, true},
    {{"LC_MESSAGES=pl_PL.UTF-8", "LANG=en_US.UTF-8"}, true},
    {{"LC_ALL=en_US.UTF-8", "LANG=pl_PL.UTF-8"}, false},
    {{"LANGUAGE=en", "LANG=pl_PL.UTF-8"}, false},
    {{"LANGUAGE=pl", "LANG=en_US.UTF-8"}, true},
    {{"LANGUAGE=de:pl", "LC_ALL=de_DE.UTF-8"}, true},
    {{"LANGUAGE=pl", "LC_ALL=C"}, false},
};

std::string shown(const platform::Locale& locale) {
  std::string text;
  for (const std::string& variable : locale) text += variable + " ";
  return text;
}

class LanguageRun : public testing::Test {
 protected:
  void SetUp() override {
    putSmallPack(dir_);
    // A finding for --check, and a route for --plot.
    dir_.put("zwykly.dat", "//*dlugosc\t1\r\n//*stac\t0\r\n'x\t5\r\n//*sp\r\n");
    ASSERT_EQ(run({"-q", "-s", "1", "-l", "1", "-t", "o", "-o", "r.dat"}).exitCode, 0);
  }
  ~LanguageRun() override { platform::setProgramLocale(platform::kEnglishLocale); }

  ProgramRun run(const std::vector<std::string>& arguments, const std::string& input = "") {
    return runProgram(TRAKMER_BINARY, dir_.path(), input, arguments);
  }

  ScratchDir dir_;
};

// Polish as the program writes it: in the system's code page, as names are.
std::string polish(const char* utf8) { return platform::textFromUtf8(utf8); }

TEST_F(LanguageRun, EachKindOfTextSpeaksTheLanguageOfTheLocale) {
  const struct {
    const char* what;
    std::vector<std::string> arguments;
    bool onErrors;        // the text goes to standard error, else to standard output
    std::string english;  // what the English text holds
    std::string polish;   // what the Polish text holds
  } commands[] = {
      {"the help", {"--help"}, false, "\r\n  -s, --seed N ", polish("\r\nUżycie: trakmer [OPCJA]")},
      {"a finding",
       {"--check"},
       false,
       "zwykly.dat:4: warning: //*sp on the last line of the module: it has no signal to steer "
       "and writes nothing\r\n",
       polish("zwykly.dat:4: warning: //*sp w ostatnim wierszu modułu: nie ma semafora, którym "
              "by kierowała, i nic nie zapisuje\r\n")},
      {"the totals",
       {"--check"},
       false,
       "\r\n7 files read, 0 errors, 1 warning\r\n",
       polish("\r\nprzeczytano 7 plików, 0 błędów, 1 ostrzeżenie\r\n")},
      {"a refusal",
       {"-q", "-l", "1", "-t", "o", "--with", "brak.dat"},
       true,
       "trakmer: there is no module brak.dat in moduly.dat; no route was made\r\n",
       polish("trakmer: modułu brak.dat nie ma w moduly.dat; trasa nie powstała\r\n")},
      {"a usage error",
       {"--bogus"},
       true,
       "\r\nTry: trakmer --help\r\n",
       polish("\r\nSpróbuj: trakmer --help\r\n")},
      // A page is UTF-8 on every system.
      {"the gallery",
       {"--gallery", "1", "-l", "1", "-t", "o", "-o", "-"},
       false,
       "<h1>Trakmer: a gallery of routes</h1>",
       "<h1>Trakmer: galeria tras</h1>"},
      {"the system's words of a stop",
       {"-C", "brak"},
       true,
       "trakmer: brak: " + platform::noSuchFileWords() + " (option -C)\r\n",
       "trakmer: brak: " + platform::noSuchFileWords(Language::polish) + " (opcja -C)\r\n"},
  };
  for (const LocaleCase& locale : kLocales) {
    platform::setProgramLocale(locale.locale);
    for (const auto& command : commands) {
      const ProgramRun result = run(command.arguments);
      const std::string text = "\r\n" + (command.onErrors ? result.err : result.out);
      const std::string& expected = locale.polish ? command.polish : command.english;
      EXPECT_NE(text.find(expected), std::string::npos)
          << command.what << " under " << shown(locale.locale) << ":\n"
          << text;
    }
  }
}

// The picture is UTF-8 whatever the system's code page.
TEST_F(LanguageRun, APictureIsTitledAndExplainedInTheLanguageOfTheLocale) {
  for (const LocaleCase& locale : kLocales) {
    platform::setProgramLocale(locale.locale);
    ASSERT_EQ(run({"--plot", "r.dat", "-s", "1", "-t", "o"}).exitCode, 0) << shown(locale.locale);
    const std::string svg = dir_.get("r.svg");
    for (const char* part : locale.polish ? std::vector<const char*>{" km, modułów: 3, "
                                                                     "ziarno: 1, pociąg osobowy<",
                                                                     ">prędkość dozwolona<"}
                                          : std::vector<const char*>{" km, modules: 3, "
                                                                     "seed: 1, stopping train<",
                                                                     ">allowed speed<"}) {
      EXPECT_NE(svg.find(part), std::string::npos) << part << " under " << shown(locale.locale);
    }
  }
}

// The dialog, its stars, the seed line and the files written do not change
// with the language.
TEST_F(LanguageRun, TheGeneratorsOwnTextAndFilesAreTheSameInEveryLanguage) {
  putSmallPack(dir_);
  const ProgramRun english = run({"-s", "3", "-o", "r.dat"}, "2\no\n");
  const std::string route = dir_.get("r.dat");
  const std::string sounds = dir_.get("dzwieki.dat");
  EXPECT_EQ(english.exitCode, 0) << english.err;
  EXPECT_EQ(english.out.rfind(kBanner, 0), 0u) << english.out;
  for (const LocaleCase& locale : kLocales) {
    putSmallPack(dir_);
    platform::setProgramLocale(locale.locale);
    const ProgramRun result = run({"-s", "3", "-o", "r.dat"}, "2\no\n");
    EXPECT_EQ(result.out, english.out) << shown(locale.locale);
    EXPECT_EQ(result.err, "") << shown(locale.locale);
    EXPECT_EQ(dir_.get("r.dat"), route) << shown(locale.locale);
    EXPECT_EQ(dir_.get("dzwieki.dat"), sounds) << shown(locale.locale);
  }
}

}  // namespace
}  // namespace trakmer

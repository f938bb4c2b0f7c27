/*
 * Tests the choice of language, the plural rules, the catalogue reader and the filling of
 * messages, mostly by tables of inputs and expected results. The reader is given catalogues that
 * moFile() builds in memory, in both byte orders, and damaged ones. The tests at the end use the
 * catalogue built into the program. Those that depend on the shared language setting run in a
 * fixture that puts English back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "messages/language.h"
#include "messages/message_catalogue.h"
#include "messages/translation.h"

namespace trakmer {
namespace {

// Rows that differ in one variable show which one wins. With LANGUAGE "de:pl:en" and an English
// locale, "de" is passed over and "pl" chosen. With LANGUAGE "pl" and no locale at all the result
// is English, since LANGUAGE is not consulted then.
TEST(LanguageOf, FollowsTheVariablesAsGettextDoesAndTheSystemWhereNoneIsSet) {
  const struct {
    LocaleVariables variables;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
    const char* system;
    Language language;
  } cases[] = {
      {{"", "", "", ""}, "", Language::english},
      {{"", "", "", "pl_PL.UTF-8"}, "", Language::polish},
      {{"", "", "pl_PL", "en_US.UTF-8"}, "", Language::polish},
      {{"", "en_US.UTF-8", "pl_PL.UTF-8", "pl_PL.UTF-8"}, "", Language::english},
      {{"", "pl_PL.ISO-8859-2@euro", "", ""}, "", Language::polish},
      {{"", "pl", "", ""}, "", Language::polish},
      {{"", "C", "", "pl_PL.UTF-8"}, "", Language::english},
      {{"", "C.UTF-8", "", ""}, "pl", Language::english},
      {{"", "POSIX", "", ""}, "", Language::english},
      {{"", "de_DE.UTF-8", "", ""}, "", Language::english},
      // LANGUAGE names the languages to try, but not in the C locale.
      {{"pl", "", "", "en_US.UTF-8"}, "", Language::polish},
      {{"de:pl:en", "", "", "en_US.UTF-8"}, "", Language::polish},
      {{"en", "", "", "pl_PL.UTF-8"}, "", Language::english},
      {{"de", "", "", "pl_PL.UTF-8"}, "", Language::english},
      {{"pl", "C", "", ""}, "", Language::english},
      {{"pl", "", "", ""}, "", Language::english},
      // Windows: the interface language stands where no variable names a locale.
      {{"", "", "", ""}, "pl", Language::polish},
      {{"", "", "", ""}, "en", Language::english},
      {{"en", "", "", ""}, "pl", Language::english},
      {{"", "", "", "en_GB.UTF-8"}, "pl", Language::english},
  };
  for (const auto& c : cases) {
    // The variables are printed with a failure because the rows have no names of their own.
    EXPECT_EQ(languageOf(c.variables, c.system), c.language)
        << "LANGUAGE=" << c.variables.language << " LC_ALL=" << c.variables.lcAll
        << " LC_MESSAGES=" << c.variables.lcMessages << " LANG=" << c.variables.lang << " system "
        << c.system;
  }
}

// Form 0 is for 1 alone, form 1 for numbers ending in 2 to 4 except 12 to 14, and form 2 for the
// others.
constexpr const char* kPolishPlural =
    "(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2)";

// 12 and 112 end in 2 but have 12 as their last two digits, so they take form 2; 22 and 104 take
// form 1.
TEST(PluralForm, ReadsTheRuleOfAPoHeader) {
  const struct {
    std::uint64_t n;
    std::uint64_t polish;
  } cases[] = {{0, 2},  {1, 0},  {2, 1},  {4, 1},   {5, 2},   {11, 2},      {12, 2},     {14, 2},
               {21, 2}, {22, 1}, {25, 2}, {104, 1}, {112, 2}, {1000001, 2}, {1000003, 1}};
  for (const auto& c : cases) EXPECT_EQ(pluralForm(kPolishPlural, c.n), c.polish) << c.n;
  EXPECT_EQ(pluralForm("n != 1", 1), 0u);
  EXPECT_EQ(pluralForm("n != 1", 7), 1u);
  EXPECT_EQ(pluralForm("n>1", 0), 0u);
  // For 12 this is 1 + 2 * (3 - 1) = 5, which comes out only if "!" binds tighter than "+", and
  // "*" tighter too.
  EXPECT_EQ(pluralForm("!(n % 3) + 2 * (n / 4 - 1)", 12), 5u);
  EXPECT_EQ(pluralForm("n ? n < 3 : 2", 2), 1u);
  // Each rule breaks in its own way: nothing to read, an operand, ")" or ":" missing, an unknown
  // name, text left over. With n = 5, "(n" would give 5 and "n != 1 1" would give 1 if the error
  // went unnoticed.
  for (const char* broken : {"", "n ==", "(n", "n ? 1", "x", "n != 1 1"})
    EXPECT_EQ(pluralForm(broken, 5), 0u) << broken;
}

// The bytes of a catalogue in the .mo form, of the messages `ids` (sorted)
// with `translations`, in little-endian or big-endian order.
std::string moFile(const std::vector<std::string>& ids,
                   const std::vector<std::string>& translations, bool bigEndian) {
  // `bytes` takes the header and the tables while `strings` gathers the texts, because the tables
  // must hold offsets of texts that come after them.
  std::string bytes;
  const auto word = [&](std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
      const int shift = bigEndian ? 24 - 8 * i : 8 * i;
      bytes += static_cast<char>((value >> shift) & 0xFF);
    }
  };
  const auto count = static_cast<std::uint32_t>(ids.size());
  // The header is seven words of four bytes. With four messages the ids' table starts at 28, the
  // translations' at 60 and the texts at 92.
  const std::uint32_t idTable = 28;
  const std::uint32_t translationTable = idTable + 8 * count;
  std::uint32_t text = translationTable + 8 * count;
  word(0x950412DE);
  for (const std::uint32_t value : {0u, count, idTable, translationTable, 0u, 0u}) word(value);
  std::string strings;
  for (const auto* list : {&ids, &translations}) {
    for (const std::string& s : *list) {
      // The length leaves out the closing NUL but counts those between plural forms; `text` moves
      // on by one more, past the closing NUL.
      word(static_cast<std::uint32_t>(s.size()));
      word(text);
      strings += s + '\0';
      text += static_cast<std::uint32_t>(s.size()) + 1;
    }
  }
  return bytes + strings;
}

TEST(MessageCatalogue, FindsTranslationsAndPluralFormsInEitherByteOrder) {
  // The ids must stay sorted by bytes, or the binary search misses some. Strings with a NUL inside
  // are given their length, since a plain literal would end at the first NUL.
  const std::vector<std::string> ids = {"", "%d file", std::string("%d line\0%d lines", 16), "b"};
  const std::vector<std::string> translations = {
      std::string("Plural-Forms: nplurals=3; plural=") + kPolishPlural + ";\n",
      std::string("%d plik\0%d pliki\0%d plik\xC3\xB3w", 27), std::string("%d wiersz\0\0", 11), ""};
  for (const bool bigEndian : {false, true}) {
    // Kept in a variable because the catalogue only views these bytes.
    const std::string bytes = moFile(ids, translations, bigEndian);
    const MessageCatalogue catalogue(bytes);
    // The header counts as a message, so four ids give 4.
    ASSERT_EQ(catalogue.size(), 4u) << bigEndian;
    EXPECT_EQ(catalogue.find("%d file").value_or("?"), "%d plik");
    EXPECT_EQ(catalogue.findPlural("%d file", 1).value_or("?"), "%d plik");
    EXPECT_EQ(catalogue.findPlural("%d file", 3).value_or("?"), "%d pliki");
    EXPECT_EQ(catalogue.findPlural("%d file", 5).value_or("?"), "%d plik\xC3\xB3w");
    EXPECT_EQ(catalogue.findPlural("%d line", 1).value_or("?"), "%d wiersz");
    // An empty translation, a missing form and an unknown id give none.
    EXPECT_FALSE(catalogue.findPlural("%d line", 2));
    // Number 5 asks for form 2, which is empty here like form 1 for the number 2.
    EXPECT_FALSE(catalogue.findPlural("%d line", 5));
    EXPECT_FALSE(catalogue.find("b"));
    // "a" falls between two ids and "c" after the last, so the search runs out both inside the
    // table and at its end.
    EXPECT_FALSE(catalogue.find("a"));
    EXPECT_FALSE(catalogue.find("c"));
  }
  for (const std::string& broken :
       {std::string(), std::string("no catalogue at all, but long enough"),
        moFile(ids, translations, false).substr(0, 40)}) {
    // Each input stops at a different check: the empty one at the size of the header, the 36
    // characters of text at the magic number, and the 40 bytes at the translations' table, which
    // would begin at 60.
    const MessageCatalogue catalogue(broken);
    EXPECT_FALSE(catalogue.find("%d file"));
  }
}

TEST(FillMessage, PutsTheArgumentsInTurnOrWhereTheirNumberSays) {
  const std::vector<std::string> two = {"a.dat", "12"};
  const struct {
    const char* format;
    const char* filled;
  } cases[] = {
      {"%s: line %d", "a.dat: line 12"},
      {"line %2$d of %1$s", "line 12 of a.dat"},
      {"%1$s, %1$s and %2$d", "a.dat, a.dat and 12"},
      {"//%% at %d%%", "//% at a.dat%"},
      {"%s %s %s", "a.dat 12 %s"},
      {"100%", "100%"},
      {"%3$s", "%3$s"},
  };
  // A conversion without an argument keeps its "%", as the third "%s" does with two arguments.
  // "%%" takes none, so the "%d" after it still gets "a.dat".
  for (const auto& c : cases) EXPECT_EQ(fillMessage(c.format, two), c.filled) << c.format;
}

// The run's language, chosen here as main chooses it, and English again after.
class Translation : public testing::Test {
 protected:
  // The setting is global to the process, so without this a Polish test would change the messages
  // of tests that run after it.
  ~Translation() override { useLanguage(Language::english, nullptr); }
};

TEST_F(Translation, EnglishIsTheMessageIdFilled) {
  EXPECT_EQ(tr("%s: the file name is too long", "x.dat"), "x.dat: the file name is too long");
  EXPECT_EQ(trn("%d file read", "%d files read", 1), "1 file read");
  EXPECT_EQ(trn("%d file read", "%d files read", 19), "19 files read");
  EXPECT_EQ(tr(msg("no such message %s"), 5), "no such message 5");
}

TEST_F(Translation, PolishComesFromTheBuiltInCatalogueInTheSystemsCodePage) {
  // A stand-in for the conversion into the system's code page: it marks what it converted.
  useLanguage(Language::polish,
              [](std::string_view text) { return "[" + std::string(text) + "]"; });
  // The brackets show that the translation went through the conversion exactly once.
  EXPECT_EQ(tr("interrupted"), "[przerwano]");
  // The arguments, names of the system's code page already, are not converted.
  EXPECT_EQ(tr("%s: the file name is too long",
               "\xB3\xF3"
               "d\x9F.dat"),
            "[\xB3\xF3"
            "d\x9F.dat: nazwa pliku jest za d\xC5\x82uga]");
  // The numbers 1, 3 and 25 take the three Polish forms. The number stands inside the brackets
  // because the form is converted first and filled afterwards.
  EXPECT_EQ(trn("%d error", "%d errors", 1),
            "[1 b\xC5\x82\xC4\x85"
            "d]");
  EXPECT_EQ(trn("%d error", "%d errors", 3),
            "[3 b\xC5\x82\xC4\x99"
            "dy]");
  EXPECT_EQ(trn("%d error", "%d errors", 25),
            "[25 b\xC5\x82\xC4\x99"
            "d\xC3\xB3w]");
  // A message that the catalogue lacks stays English, unconverted.
  EXPECT_EQ(tr(msg("no such message")), "no such message");
  // For a document in UTF-8, the catalogue's own text.
  EXPECT_EQ(trUtf8("seed %s", "5"), "ziarno 5");
  EXPECT_EQ(messageLanguage(), Language::polish);
}

TEST(BuiltInCatalogue, HoldsPolishForTheProgramsMessages) {
  const MessageCatalogue* polish = catalogueOf(Language::polish);
  ASSERT_NE(polish, nullptr);
  // A catalogue that cannot be read still gives a non-null pointer but has size 0, so the size is
  // what shows that the built-in bytes were accepted.
  EXPECT_GT(polish->size(), 200u);
  EXPECT_EQ(translation(Language::polish, "Press Enter to close the window."),
            "Naci\xC5\x9Bnij Enter, aby zamkn\xC4\x85\xC4\x87 okno.");
  EXPECT_EQ(catalogueOf(Language::english), nullptr);
  EXPECT_EQ(translation(Language::english, "interrupted"), "interrupted");
}

}  // namespace
}  // namespace trakmer

/*
 * Feeds short literal sources and one shared table of three options to manPage and bashCompletion,
 * then compares the text or the error word for word. A changed table entry therefore alters the
 * expected output of both functions. The refusals also rest on the table: it has seed but lacks
 * nope.
 */
#include "app/option_texts.h"

#include <gtest/gtest.h>

namespace trakmer {
namespace {

// A value, a flag whose help needs roff's escapes, and a choice.
constexpr OptionHelp kTable[] = {
    {'s', "seed", "N", "ziarno"},
    {'\0', "quiet", "", ".cicho, jak -q a\\b"},
    {'t', "train", "o|p", "pociag"},
};

TEST(ManPageTest, ListsEveryOptionInTheTablesOrderWithItsTextOrItsHelpLine) {
  // The source puts train before seed, yet the page follows the table. The head comment lacks
  // "option --", so it is no mark and stays on top. With no text of its own, quiet falls back to
  // its help, where the leading dot gains \& and a\b becomes a\eb.
  const OptionText page = manPage(
      ".TH T 1\n"
      ".SH OPTIONS\n"
      ".\\\" the section's own head\n"
      ".\\\" option --train\n"
      "Train text.\n"
      ".\\\" option --seed\n"
      "Seed text,\n"
      ".B two\n"
      "lines.\n"
      ".SH \"EXIT STATUS\"\n"
      "Zero.\n",
      kTable);
  EXPECT_EQ(page.error, "");
  EXPECT_EQ(page.text,
            ".TH T 1\n"
            ".SH OPTIONS\n"
            ".\\\" the section's own head\n"
            ".TP\n"
            "\\fB\\-s\\fR, \\fB\\-\\-seed\\fR \\fIN\\fR\n"
            "Seed text,\n"
            ".B two\n"
            "lines.\n"
            ".TP\n"
            "\\fB\\-\\-quiet\\fR\n"
            "\\&.cicho, jak \\-q a\\eb\n"
            ".TP\n"
            "\\fB\\-t\\fR, \\fB\\-\\-train\\fR \\fBo\\fR|\\fBp\\fR\n"
            "Train text.\n"
            ".SH \"EXIT STATUS\"\n"
            "Zero.\n");
}

TEST(ManPageTest, RefusesASourceThatDoesNotFitTheTable) {
  struct Case {
    const char* source;
    const char* error;
  };
  // The last two sources fail only at their second mark, after seed was accepted, and must still
  // give no partial page.
  const Case cases[] = {
      {".TH T 1\n.SH DESCRIPTION\nText.\n", "no section \".SH OPTIONS\""},
      {".SH OPTIONS\n.\\\" option --seed\nA.\n.\\\" option --nope\nB.\n",
       "a text for --nope, which the program has no option for"},
      {".SH OPTIONS\n.\\\" option --seed\nA.\n.\\\" option --seed\nB.\n",
       "a second text for --seed"},
  };
  for (const Case& c : cases) {
    const OptionText page = manPage(c.source, kTable);
    EXPECT_EQ(page.error, c.error) << c.source;
    EXPECT_EQ(page.text, "") << c.source;
  }
}

TEST(BashCompletionTest, PutsEveryNameAndItsValueInPlaceOfTheMark) {
  // Unlike in the manual, the choice o|p stays whole here.
  EXPECT_EQ(bashCompletion("# head\n# @OPTIONS@\n_trakmer() { :; }\n", kTable).text,
            "# head\n"
            "_trakmer_options=(\n"
            "  '-s N'\n"
            "  '--seed N'\n"
            "  '--quiet'\n"
            "  '-t o|p'\n"
            "  '--train o|p'\n"
            ")\n"
            "_trakmer_catalogue_name='moduly.dat'\n"
            "_trakmer_list_entries=(49 49 999 999 49 49 49 49)\n"
            "_trakmer_name_length=12\n"
            "_trakmer() { :; }\n");
  EXPECT_EQ(bashCompletion("_trakmer() { :; }\n", kTable).error, "no line \"# @OPTIONS@\"");
}

}  // namespace
}  // namespace trakmer

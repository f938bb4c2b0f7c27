#include "check/keyword_typos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trakmer {
namespace {

// The keywords meant, joined for a one-line comparison; "" for no typo.
std::string meant(std::string_view text) {
  const KeywordTypo typo = keywordTypo(text);
  std::string joined = typo.onlyCase ? "case:" : "";
  for (std::string_view keyword : typo.meant) joined += std::string(keyword) + " ";
  return joined;
}

TEST(KeywordTypo, NamesTheKeywordsOneEditAwayWhateverTheirLength) {
  const struct {
    const char* text;
    const char* meant;
  } cases[] = {
      {"'sme", "'sem "},         // two neighbours swapped
      {"'se", "'sem 'sp 'sz "},  // one left out, or one changed: keywords of three
      {"'zp", "'sp 'z_p "},
      {"os", "'os "},             // the apostrophe lost
      {"/*sbl", "//*sbl "},       // a slash lost
      {"//*spsme", "//*spsem "},  // swapped in a long keyword
      {"'semm", "'sem "},         // one added
      {"'z_x", "'z_p 'z_z "},     // one changed, two keywords that near
      {"//*", "//% //** "},       // the start of a directive, one from both
      {"//*dlugsoc", "//*dlugosc "},
      {"'SEM", "case:'sem "},
      {"//*Stacja", "case://*stacja "},
      {"'sem", ""},  // keywords themselves
      {"//**", ""},
      {"'s", ""},  // a sign line, one from "'sp", "'sz" and "'os"
      {"//", ""},  // comments, one from "//%"
      {"///", ""},
      {"//a", ""},
      {"'tor", ""},  // the simulator's own, far from every keyword
      {"'x", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(meant(c.text), c.meant) << c.text;
}

}  // namespace
}  // namespace trakmer

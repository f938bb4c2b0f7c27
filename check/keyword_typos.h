#ifndef TRAKMER_CHECK_KEYWORD_TYPOS_H_
#define TRAKMER_CHECK_KEYWORD_TYPOS_H_

#include <string_view>
#include <vector>

namespace trakmer {

// The keywords that a line's first field is likely a typo of.
struct KeywordTypo {
  // The keywords meant, in the order of the rules' table, then the header's
  // and the block end; empty when the text is no typo.
  std::vector<std::string_view> meant;
  bool onlyCase = false;  // the text differs from the one keyword meant only in letter case
};

// The keywords of the module format that `text`, the first field of a line, is
// likely a typo of: the one it differs from only in letter case, else every one
// that a single edit turns it into (a character left out, added or changed,
// two neighbouring characters swapped). None for a keyword itself, and none for
// the near-misses that a route holds on purpose: the sign line "'s" (one
// character from "'sp", "'sz" and "'os"), and the comment fields "//" and "//"
// with one more character other than "*" (one character from "//%").
KeywordTypo keywordTypo(std::string_view text);

}  // namespace trakmer

#endif  // TRAKMER_CHECK_KEYWORD_TYPOS_H_

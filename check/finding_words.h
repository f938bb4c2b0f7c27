#ifndef TRAKMER_CHECK_FINDING_WORDS_H_
#define TRAKMER_CHECK_FINDING_WORDS_H_

// The words that the findings of a module share, in the reader's language.

#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include "check/keyword_typos.h"
#include "routeline/route_line.h"

namespace trakmer {

// "40 km/h", or "a stop", for each class of `classes`, joined by commas.
std::string speedsOf(const std::bitset<256>& classes);

// " where it shows ...", or nothing for no classes.
std::string whereItShows(const std::bitset<256>& classes);

// "a, b and c": the items of a list, the last joined with `last` ("%s and %s",
// a message).
std::string joinedWith(const std::vector<std::string>& items, std::string_view last);

// "field 7", "fields 6 and 7", "fields 6, 7 and 8".
std::string fieldsOf(FieldMask fields);

// How `text`, the first field of a line, is like the keywords `typo` means:
// "is one character from "'sem"", "is "'sem" with two neighbouring characters
// swapped", "differs from "'sem" only in letter case".
// REQUIRES: typo.meant is not empty.
std::string likeness(const KeywordTypo& typo, std::string_view text);

}  // namespace trakmer

#endif  // TRAKMER_CHECK_FINDING_WORDS_H_

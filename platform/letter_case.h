#ifndef TRAKMER_PLATFORM_LETTER_CASE_H_
#define TRAKMER_PLATFORM_LETTER_CASE_H_

// ASCII letter case, the one rule by which names of the pack's files are found
// whatever their case and by which the pack check tells a keyword typed in
// another case. The same on every system: only letters A to Z have another case.

#include <algorithm>
#include <string_view>

namespace trakmer {

// `c` with A to Z made a to z; every other byte as it is.
constexpr char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// True when `a` and `b` differ at most in the case of ASCII letters.
constexpr bool sameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return lowerAscii(x) == lowerAscii(y);
         });
}

}  // namespace trakmer

#endif  // TRAKMER_PLATFORM_LETTER_CASE_H_

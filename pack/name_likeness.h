#ifndef TRAKMER_PACK_NAME_LIKENESS_H_
#define TRAKMER_PACK_NAME_LIKENESS_H_

// When one name of the pack is likely meant for another: the messages that
// name a module or keyword the program does not know offer the ones that look
// like it.

#include <string_view>
#include <utility>

namespace trakmer {

// True when one character changed, added or left out turns `a` into `b`.
constexpr bool oneCharacterApart(std::string_view a, std::string_view b) {
  if (a.size() > b.size()) std::swap(a, b);
  if (b.size() - a.size() > 1) return false;
  std::size_t i = 0;
  while (i < a.size() && a[i] == b[i]) ++i;
  if (a.size() == b.size()) return i == a.size() || a.substr(i + 1) == b.substr(i + 1);
  return a.substr(i) == b.substr(i + 1);
}

// `c` with A to Z made a to z.
constexpr char lowerLetter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// True when `a` and `b` differ only in the letter case of A to Z, or by one
// character, but are not the same.
constexpr bool likelySameName(std::string_view a, std::string_view b) {
  if (a == b) return false;
  if (a.size() == b.size()) {
    bool caseOnly = true;
    for (std::size_t i = 0; i < a.size() && caseOnly; ++i) caseOnly = lowerLetter(a[i]) == lowerLetter(b[i]);
    if (caseOnly) return true;
  }
  return oneCharacterApart(a, b);
}

}  // namespace trakmer

#endif  // TRAKMER_PACK_NAME_LIKENESS_H_

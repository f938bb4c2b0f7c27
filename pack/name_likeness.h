#ifndef TRAKMER_PACK_NAME_LIKENESS_H_
#define TRAKMER_PACK_NAME_LIKENESS_H_

// When one name of the pack is likely meant for another: the messages that
// name a module or keyword the program does not know offer the ones that look
// like it.

#include <string_view>
#include <utility>

#include "platform/letter_case.h"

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

// True when one edit turns `a` into `b`: a character changed, added or left
// out, or two neighbouring characters swapped.
constexpr bool oneEditApart(std::string_view a, std::string_view b) {
  if (oneCharacterApart(a, b)) return true;
  if (a.size() != b.size()) return false;
  std::size_t i = 0;
  while (i < a.size() && a[i] == b[i]) ++i;
  return i + 1 < a.size() && a[i] == b[i + 1] && a[i + 1] == b[i] &&
         a.substr(i + 2) == b.substr(i + 2);
}

// True when `a` and `b` differ only in the letter case of A to Z, or by one
// edit, but are not the same.
constexpr bool likelySameName(std::string_view a, std::string_view b) {
  return a != b && (sameIgnoringCase(a, b) || oneEditApart(a, b));
}

}  // namespace trakmer

#endif  // TRAKMER_PACK_NAME_LIKENESS_H_

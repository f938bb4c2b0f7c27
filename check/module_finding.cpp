/*
 * Stores findings with their claims under one file name, then sorts them in place and gives the
 * vector away.
 */
#include "check/module_finding.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace trakmer {

void FindingList::add(LineNumber line, Severity severity, std::string text, Claim claim) {
  claim.line = claim.line == 0 ? line : claim.line;
  all_.push_back({{file_, line, severity, std::move(text)}, std::move(claim)});
}

std::vector<ModuleFinding> FindingList::inLineOrder() && {
  std::stable_sort(all_.begin(), all_.end(), [](const ModuleFinding& a, const ModuleFinding& b) {
    const auto key = [](const ModuleFinding& f) {
      return f.diagnostic.line == 0 ? std::numeric_limits<LineNumber>::max() : f.diagnostic.line;
    };
    return key(a) < key(b);
  });
  // A member is not moved implicitly: a plain return would copy every finding.
  return std::move(all_);
}

}  // namespace trakmer

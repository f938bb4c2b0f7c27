/*
 * Turns what the walks recorded in a SeenLine into warnings about rules that write into a line.
 * The records are bit masks, of rule numbers in laterRules and of field numbers in notReached, and
 * kKeywordRules gives the words for a rule. A claim goes with each warning; its place is set only
 * when the finding holds for part of the cases, and the message names that same place.
 */
#include "check/written_line_findings.h"

#include <algorithm>
#include <string>

#include "check/compiler_style.h"
#include "check/finding_words.h"
#include "messages/translation.h"
#include "modules/line_rules.h"

namespace trakmer {

void reportLaterRules(LineNumber number, const SeenLine& line, FindingList& findings) {
  if (line.laterRules == 0) return;
  const std::string after = line.takenByDirective() ? tr("below %s: after the directive's rule",
                                                         kKeywordRules[line.fetchingRule].keyword)
                                                    : tr("after its own rule");
  for (std::size_t rule = 0; rule < kNoRule; ++rule) {
    if (((line.laterRules >> rule) & 1) == 0) continue;
    Claim claim{.kind = Claim::Kind::alsoApplies, .rule = rule};
    // With a later rule in 2 of 3 calls the claim takes laterShown as its place; with 3 of 3 the
    // place keeps its default.
    if (line.callsWithLater < line.calls && line.laterShown.any()) claim.where = line.laterShown;
    findings.add(
        number, Severity::warning,
        tr("%s %s, the %s rule applies to this line as well%s",
           quoted(line.keyword.empty() ? kKeywordRules[line.ownRule].keyword : line.keyword.view()),
           after, tr(kKeywordRules[rule].name), whereItShows(claim.where)),
        claim);
  }
}

void reportFieldsNotWritten(LineNumber number, const SeenLine& line, FindingList& findings) {
  // kNoRule is no index into kKeywordRules, so a line without a showing rule must leave before the
  // look-ups by shownBy.
  if (!line.shownShort.any() || line.shownBy == kNoRule) return;
  Claim claim{.kind = Claim::Kind::fieldsNotWritten, .fields = line.notReached};
  if (line.shownShort != line.shown) claim.where = line.shownShort;
  // What the line is taken as, made only here: most lines have no such
  // finding, and a translated text costs a look-up in the catalogue.
  const std::string as = line.takenByDirective()
                             ? tr("the %s", tr(kKeywordRules[line.fetchingRule].shows))
                             : tr("a %s", tr(kKeywordRules[line.shownBy].shows));
  // Clearing the lowest set bit leaves 0 when one field is missing; bits 4 and 5 give 48 & 47 =
  // 32, hence the plural text.
  const bool one = (line.notReached & (line.notReached - 1)) == 0;
  const std::string lineOf =
      trn("line of %d field", "line of %d fields", static_cast<unsigned>(line.fields));
  findings.add(number, Severity::warning,
               one ? tr("%s taken as %s: the text that its rule stores into %s lies beyond "
                        "the line's end and is not written%s",
                        lineOf, as, fieldsOf(line.notReached), whereItShows(claim.where))
                   : tr("%s taken as %s: the texts that its rule stores into %s lie beyond "
                        "the line's end and are not written%s",
                        lineOf, as, fieldsOf(line.notReached), whereItShows(claim.where)),
               claim);
  // The search needs a set bit at 1 or above to end. With bits 4 and 5 set, lowest is 4 and needed
  // is 3, unless the rule's fieldsNeeded is larger.
  int lowest = 1;
  while (((line.notReached >> lowest) & 1) == 0) ++lowest;
  const int needed = std::max(kKeywordRules[line.shownBy].fieldsNeeded, lowest - 1);
  findings.add(number, Severity::note,
               trn("give the line at least %d field, with placeholders such as 0 for those "
                   "the rule fills",
                   "give the line at least %d fields, with placeholders such as 0 for those "
                   "the rule fills",
                   static_cast<unsigned>(needed)));
}

}  // namespace trakmer

#include "check/directive_findings.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "check/compiler_style.h"
#include "check/finding_words.h"
#include "check/line_kinds.h"
#include "messages/translation.h"
#include "modules/line_rules.h"

namespace trakmer {

namespace {

// The line that a directive on `fetched` - 1 was likely meant for: the next
// signal or sign line, unless a directive comes first; 0 for none.
const SteeredLine* likelyMeant(const std::vector<SteeredLine>& steered, LineNumber fetched) {
  const auto next = std::upper_bound(
      steered.begin(), steered.end(), fetched,
      [](LineNumber number, const SteeredLine& line) { return number < line.number; });
  return next == steered.end() || next->directive ? nullptr : &*next;
}

// "as "'s" where it shows ..., and as ...": the keywords that `line` went into
// the route with, which `claim` then claims.
std::string takenAsText(const SeenLine& line, Claim& claim) {
  claim.kind = Claim::Kind::takenAs;
  claim.takenAs = line.takenAs;
  std::string ways;
  for (const TakenKeyword& each : line.takenAs) {
    const std::string way = tr("as %s", quoted(each.keyword)) + whereItShows(each.where);
    ways = ways.empty() ? way : tr("%s, and %s", ways, way);
  }
  return ways;
}

}  // namespace

void reportDirectiveAtEnd(LineNumber number, const SeenLine& line, FindingList& findings) {
  const KeywordRule& rule = kKeywordRules[line.ownRule];
  const bool limit = rule.kind == RuleKind::limitSign;
  const std::string_view text =
      limit ? msg("%s on the last line of the module: it has no sign to steer and writes "
                  "only itself")
      : rule.keyword == "//*szl"
          ? msg("%s on the last line of the module: it has no sign to steer and writes "
                "nothing")
          : msg("%s on the last line of the module: it has no signal to steer and writes "
                "nothing");
  findings.add(number, Severity::warning, tr(text, rule.keyword),
               {.kind = limit ? Claim::Kind::writesOnlyItself : Claim::Kind::writesNothing});
}

bool reportUnusableTarget(LineNumber number, const SeenLine& line,
                          const std::vector<SteeredLine>& steered, FindingList& findings) {
  // A signal or sign line that its rule shows an aspect or sign on is what it
  // is meant for; the findings of its fields and later rules tell the rest.
  // Told first, so that such a line, the most common one, costs no texts.
  const bool signalOrSign = isSignalOrSign(line.keyword);
  if (signalOrSign && line.shown.any()) return false;
  const KeywordRule& directive = kKeywordRules[line.fetchingRule];
  const std::string as = tr("the %s", tr(directive.shows));
  const std::string below = tr("%s (line %d)", directive.keyword, line.fetchedBy);
  const Claim taken{.kind = Claim::Kind::takenAsTarget, .from = line.fetchedBy};
  if (line.fields == 1 && line.keyword.empty()) {
    findings.add(number, Severity::warning,
                 tr("empty line below %s: its rule takes it as %s", below, as), taken);
    return true;
  }
  if (line.keyword.front() == '/') {
    findings.add(number, Severity::warning,
                 tr("%s below %s is taken as %s: a comment or directive cannot be one",
                    quoted(line.keyword.view()), below, as),
                 taken);
    return true;
  }
  std::string text =
      signalOrSign ? tr("%s below %s is taken as %s, but its rule shows nothing on such a line",
                        quoted(line.keyword.view()), below, as)
                   : tr("%s below %s is no signal or sign line, but its rule takes it as %s",
                        quoted(line.keyword.view()), below, as);
  Claim claim = taken;
  if (!line.takenAs.empty())
    text = tr("%s: it goes into the route %s", text, takenAsText(line, claim));
  const SteeredLine* meant = signalOrSign ? nullptr : likelyMeant(steered, number);
  if (meant != nullptr) {
    text = tr("%s; the line meant is likely line %d (%s)", text, meant->number,
              quoted(meant->keyword.view()));
  }
  findings.add(number, Severity::warning, text, claim);
  return true;
}

}  // namespace trakmer

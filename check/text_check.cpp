/*
 * Judges the text of a module's lines one at a time, using what the rule walks in seen_ saw of
 * them, and adds what it finds to findings_. line() looks up the first field's rule and sends the
 * line on to the checks for classes, chances, block ends, misspelt keywords and positions. Lines
 * have to come from the top down, because blockLine_ carries an open chance block from one call to
 * the next. Several checks first ask the walks whether a line was reached, so that text without
 * effect stays unreported.
 */
#include "check/text_check.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "check/compiler_style.h"
#include "check/finding_words.h"
#include "check/keyword_typos.h"
#include "check/line_kinds.h"
#include "messages/translation.h"
#include "rules/random.h"

namespace trakmer {

namespace {

// The classes that an announced aspect may have, a stop and those that a draw
// gives; others show no aspect the setters know.
constexpr auto kKnownClasses = [] {
  // The one extra place is for class 0, the stop, which stays first; the drawn classes are copied
  // in behind it.
  std::array<SpeedClass, kWeightedClasses.size() + 1> known{0};
  std::copy(kWeightedClasses.begin(), kWeightedClasses.end(), known.begin() + 1);
  return known;
}();

}  // namespace

// The checks add up: a line may get findings for its cuts, its keyword and its position. The class
// is judged only where some walk met the line, since elsewhere it announces nothing.
void TextCheck::line(const RouteLine& line, const LineCuts& cuts, LineNumber number) {
  cutsOf(cuts, number);
  const FieldText& first = line.field(1);
  const std::size_t rule = ruleOfKeyword(first.view());
  const bool steers = steersTheLineBelow(rule);
  if (steers || isSignalOrSign(first, rule)) steered_.push_back({number, first, steers});
  if (rule != kNoRule) {
    const KeywordRule& keyword = kKeywordRules[rule];
    if (keyword.takesClass && seen_.met(number)) announcedClass(keyword, line, number);
    if (keyword.kind == RuleKind::chanceBlock) chance(line, number);
  } else if (first == kBlockEnd) {
    blockEnd(number);
  } else {
    typo(first, number);
  }
  // The frame shifts the position of a line that does not begin with "/"; a
  // directive's rule shifts that of the line it fetches, whatever it begins with.
  if ((!first.empty() && first.front() != '/') || fetchedByADirective(number))
    position(line, number);
}

// The three cuts are independent, so one line can get all three warnings.
void TextCheck::cutsOf(const LineCuts& cuts, LineNumber number) {
  if (cuts.lineCut) {
    findings_.add(number, Severity::warning,
                  tr("line longer than 255 characters: the characters after the 255th are "
                     "dropped"));
  }
  if (cuts.fieldsCut > 0) {
    findings_.add(
        number, Severity::warning,
        trn("%d field is longer than 15 characters: each keeps its first 15",
            "%d fields are longer than 15 characters: each keeps its first 15", cuts.fieldsCut));
  }
  if (cuts.fieldsDropped > 0) {
    findings_.add(
        number, Severity::warning,
        trn("more than 40 fields: the %d field after the 40th is dropped",
            "more than 40 fields: the %d fields after the 40th are dropped", cuts.fieldsDropped));
  }
}

void TextCheck::announcedClass(const KeywordRule& rule, const RouteLine& line, LineNumber number) {
  const FieldText& value = line.field(2);
  if (value == EndMarker) return;  // none: an aspect is drawn or taken as it stands
  std::int32_t number32 = 0;
  if (!parseWholeNumber(value.view(), number32)) {
    findings_.add(number, Severity::warning,
                  tr("%s value %s is no whole number: it counts as 0, a stop", rule.keyword,
                     quoted(value.view())));
    return;
  }
  // The rule keeps 8 bits, so the kept value is what gets judged: 256 becomes 0, a known class,
  // and is reported only as counting as 0. A known class that fits as written gets no finding.
  const auto speed = static_cast<SpeedClass>(number32);
  if (std::find(kKnownClasses.begin(), kKnownClasses.end(), speed) != kKnownClasses.end()) {
    if (speed != number32) {
      findings_.add(number, Severity::warning,
                    tr("%s value %s is kept in 8 bits: it counts as %d", rule.keyword,
                       quoted(value.view()), speed));
    }
    return;
  }
  // Built from kKnownClasses, so the classes named in the message follow the table.
  std::vector<std::string> classes;
  for (const SpeedClass known : kKnownClasses) classes.push_back(std::to_string(known));
  const std::string known = joinedWith(classes, msg("%s or %s"));
  findings_.add(
      number, Severity::warning,
      speed != number32
          ? tr("%s value %s is no class that a signal shows (%s); kept in 8 bits it is %d",
               rule.keyword, quoted(value.view()), known, speed)
          : tr("%s value %s is no class that a signal shows (%s)", rule.keyword,
               quoted(value.view()), known));
}

// blockLine_ is the line of the open block, or 0 for none. A block line met inside an open block
// leaves it at the outer one, so the first end line closes both.
void TextCheck::chance(const RouteLine& line, LineNumber number) {
  if (blockLine_ > 0) {
    // Only where the outer block is dropped does the inner one end the drop.
    const SeenLine* outer = seen_.lines.find(blockLine_);
    if (outer != nullptr && outer->dropped) {
      findings_.add(number, Severity::warning,
                    tr("//%% inside the block of line %d: blocks do not nest, and the first //** "
                       "ends both",
                       blockLine_),
                    {.kind = Claim::Kind::nestedBlockEnds, .from = blockLine_});
    }
  } else {
    blockLine_ = number;
  }
  // A //% line that only a directive above ever takes opens no block.
  const SeenLine* seen = seen_.lines.find(number);
  if (seen != nullptr && seen->ownRule != kNoRule) chanceValue(line, number);
}

// The chance of a block that the walks met, as the rule reads it.
void TextCheck::chanceValue(const RouteLine& line, LineNumber number) {
  // A missing chance and one that does not parse end the same way, so they share a finding. Plain
  // values from 0 to 100 get none.
  const FieldText& value = line.field(2);
  std::int32_t percent = 0;
  if (value == EndMarker || !parseWholeNumber(value.view(), percent)) {
    findings_.add(number, Severity::warning,
                  tr("//%% without a whole number as its chance: its block is never kept"),
                  {.kind = Claim::Kind::blockNeverKept});
    return;
  }
  // The chance is kept in 8 bits, and the claim follows the kept value: 400 becomes 144, always
  // kept; 256 becomes 0, never kept; 300 becomes 44, which leaves the claim at its default, as the
  // block may go either way. 250 fits and falls to the last case.
  const auto kept = static_cast<std::uint8_t>(percent);
  if (kept != percent) {
    Claim claim;
    if (kept >= 100) claim.kind = Claim::Kind::blockAlwaysKept;
    if (kept == 0) claim.kind = Claim::Kind::blockNeverKept;
    findings_.add(number, Severity::warning,
                  kept >= 100 ? tr("chance %d is kept in 8 bits: it counts as %d, so the block "
                                   "is always kept",
                                   percent, kept)
                              : tr("chance %d is kept in 8 bits: it counts as %d", percent, kept),
                  claim);
  } else if (percent > 100) {
    findings_.add(number, Severity::warning,
                  tr("chance %d above 100: the block is always kept", percent),
                  {.kind = Claim::Kind::blockAlwaysKept});
  }
}

// An end line with no block open is reported only where some walk reached it as a line of its own.
void TextCheck::blockEnd(LineNumber number) {
  if (blockLine_ == 0) {
    // Below a directive, its finding tells what becomes of the line.
    if (seen_.reachOf(number).own) {
      findings_.add(number, Severity::note,
                    tr("//** without a //%% block before it: it is copied as it is"),
                    {.kind = Claim::Kind::copiedAsItIs});
    }
    return;
  }
  // From here the next block line counts as an outer one again.
  blockLine_ = 0;
}

// Only whether field 2 parses matters; the number itself is not used. A line that no walk reached,
// dropped each time or behind the module's end, is left alone.
void TextCheck::position(const RouteLine& line, LineNumber number) {
  const FieldText& field2 = line.field(2);
  std::int32_t value = 0;
  if (field2 == EndMarker || parseWholeNumber(field2.view(), value)) return;
  if (!seen_.reachOf(number).any()) return;
  findings_.add(number, Severity::warning,
                tr("position %s is no whole number: it counts as 0, the module's start",
                   quoted(field2.view())),
                {.kind = Claim::Kind::positionIsStart});
}

void TextCheck::typo(const FieldText& keyword, LineNumber number) {
  // An empty entry stands for "", which is no typo either.
  if (std::find(noTypos_.begin(), noTypos_.end(), keyword) != noTypos_.end()) return;
  const KeywordTypo typo = keywordTypo(keyword.view());
  if (typo.meant.empty()) {
    // noTypos_ is a ring: the running count modulo its size overwrites the oldest entry once it is
    // full. Only keywords without a likeness go in; a misspelt one has to be reported again on its
    // next line.
    noTypos_[nextNoTypo_++ % noTypos_.size()] = keyword;
    return;
  }
  // Being reached as a line of its own goes first, even if other walks saw the line fetched. Where
  // reach.fetched is set, lines.at() finds an entry, because the observer makes one before it
  // lists the line as fetched.
  const Reach reach = seen_.reachOf(number);
  const std::string shown = quoted(keyword.view());
  if (reach.own) {
    findings_.add(number, Severity::warning,
                  tr("keyword %s %s: no rule takes it, and the line is copied with its position "
                     "shifted",
                     shown, likeness(typo, keyword.view())),
                  {.kind = Claim::Kind::copiedAsItIs});
  } else if (reach.fetched && seen_.lines.at(number).fetchingRule != kNoRule) {
    // A line that a rule running on a line fetched itself reads has no
    // directive of its own to name.
    const SeenLine& seen = seen_.lines.at(number);
    findings_.add(number, Severity::warning,
                  tr("keyword %s %s: no rule takes a line by it; the rule of %s (line %d) above "
                     "it takes this one",
                     shown, likeness(typo, keyword.view()),
                     kKeywordRules[seen.fetchingRule].keyword, seen.fetchedBy),
                  {.kind = Claim::Kind::takenAsTarget, .from = seen.fetchedBy});
  }
}

}  // namespace trakmer

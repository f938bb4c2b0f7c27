#include "check/module_check.h"

#include <algorithm>
#include <array>
#include <climits>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "check/compiler_style.h"
#include "check/keyword_typos.h"
#include "messages/translation.h"
#include "modules/line_rules.h"
#include "modules/module_copier.h"
#include "modules/records.h"
#include "pack/name_likeness.h"
#include "rules/random.h"
#include "rules/route_codes.h"

namespace trakmer {

namespace {

// The classes that an announced aspect may have, a stop and those that a draw
// gives; others show no aspect the setters know.
constexpr auto kKnownClasses = [] {
  std::array<SpeedClass, kWeightedClasses.size() + 1> known{0};
  std::copy(kWeightedClasses.begin(), kWeightedClasses.end(), known.begin() + 1);
  return known;
}();

std::size_t ruleIndexOf(const FieldText& keyword) { return ruleOfKeyword(keyword.view()); }

// True for the keyword of a line that a route holds as a signal or a sign:
// those of the signal rules and the sign line.
bool isSignalOrSign(const FieldText& keyword) {
  if (keyword == kSignLineKeyword) return true;
  const std::size_t rule = ruleIndexOf(keyword);
  return rule != kNoRule && kKeywordRules[rule].kind == RuleKind::signal;
}

// True for a directive whose rule takes the line below it.
bool steersTheLineBelow(std::size_t rule) {
  return rule != kNoRule && (kKeywordRules[rule].kind == RuleKind::fetching ||
                             kKeywordRules[rule].kind == RuleKind::limitSign);
}

// "40 km/h", or "a stop", for each class of `classes`, joined by commas.
std::string speedsOf(const std::bitset<256>& classes) {
  std::vector<std::string> speeds;
  for (std::size_t c = 0; c < classes.size(); ++c) {
    if (!classes[c]) continue;
    speeds.push_back(c == 0 ? tr("a stop")
                            : std::to_string(speedKmh(static_cast<SpeedClass>(c))) + " km/h");
  }
  return listed(speeds);
}

// " where it shows ...", or nothing for no classes.
std::string whereItShows(const std::bitset<256>& classes) {
  return classes.any() ? " " + tr("where it shows %s", speedsOf(classes)) : "";
}

// "a, b and c": the items of a list, the last joined with `last` ("%s and %s").
std::string joinedWith(const std::vector<std::string>& items, std::string_view last) {
  if (items.size() < 2) return listed(items);
  return tr(last, listed(std::vector<std::string>(items.begin(), items.end() - 1)), items.back());
}

// "field 7", "fields 6 and 7", "fields 6, 7 and 8".
std::string fieldsOf(FieldMask fields) {
  std::vector<std::string> numbers;
  for (int k = 1; k <= kMaxFields; ++k) {
    if ((fields >> k) & 1) numbers.push_back(std::to_string(k));
  }
  const std::string joined = joinedWith(numbers, msg("%s and %s"));
  return numbers.size() == 1 ? tr("field %s", joined) : tr("fields %s", joined);
}

// "\"a\"", "\"a\" or \"b\"", "\"a\", \"b\" or \"c\"": texts quoted, the last after "or".
template <typename Texts>
std::string quotedOr(const Texts& texts) {
  std::vector<std::string> each;
  for (const auto& text : texts) each.push_back(quoted(std::string_view(text)));
  return joinedWith(each, msg("%s or %s"));
}

// The findings of one module, with their claims.
class Findings {
 public:
  explicit Findings(const std::string& file) : file_(file) {}
  void add(LineNumber line, Severity severity, std::string text, Claim claim = {}) {
    claim.line = claim.line == 0 ? line : claim.line;
    all_.push_back({{file_, line, severity, std::move(text)}, std::move(claim)});
  }
  std::vector<ModuleFinding> inLineOrder() && {
    std::stable_sort(all_.begin(), all_.end(), [](const ModuleFinding& a, const ModuleFinding& b) {
      const auto key = [](const ModuleFinding& f) {
        return f.diagnostic.line == 0 ? INT_MAX : f.diagnostic.line;
      };
      return key(a) < key(b);
    });
    return std::move(all_);
  }

 private:
  const std::string& file_;
  std::vector<ModuleFinding> all_;
};

// What the walks through the rules saw of one line.
struct SeenLine {
  std::size_t ownRule = kNoRule;  // the first rule of a call that began with the line
  LineNumber fetchedBy = 0;       // the directive line whose rule read it, or 0
  std::size_t fetchingRule = kNoRule;
  FieldText keyword;  // as the directive's rule read it
  int fields = 0;     // as its first rule met it
  FieldText field5;   // of a zone line
  // The rule whose setter or chooser showed the line, the classes it showed,
  // and those with texts behind the line's end.
  std::size_t shownBy = kNoRule;
  std::bitset<256> shown;
  std::bitset<256> shownShort;
  FieldMask notReached = 0;
  // Rules that ran on the line after the first rule of its call, and the
  // classes shown in those calls; in how many calls of the line one ran.
  std::uint32_t laterRules = 0;
  std::bitset<256> laterShown;
  int callsWithLater = 0;
  int calls = 0;
  // The keywords it went into the route with where a directive's rule took it.
  std::vector<TakenKeyword> takenAs;
  bool endsModule = false;  // its rule found no line left
  LineNumber blockEnd = 0;  // a dropped block of the line ended there
  bool kept = false;
  bool dropped = false;
  bool stopsRun = false;       // a speed that stops the run with 207
  bool limitFromLine = false;  // it opened a zone with the limit of its own field 5
  bool closesZone = false;
};

// Where the walks reached a line: in some walk as a line of its own, in some
// walk taken by the directive above it.
struct Reach {
  bool own = false;
  bool fetched = false;
  bool any() const { return own || fetched; }
};

// Gathers what the rules do with each line over every walk.
class Observations final : public RuleObserver {
 public:
  std::map<LineNumber, SeenLine> lines;
  int walks = 0;
  // The zone line that last opened a zone in a walk that ended with it open.
  std::map<LineNumber, int> openAtEnd;  // line -> walks
  LineNumber lastRuleLine = 0;
  // Of each walk: the chance blocks it kept, the zone lines whose rule ran,
  // the lines it left out, and those that a directive's rule read.
  struct Walk {
    std::vector<LineNumber> keptBlocks;
    std::vector<LineNumber> zoneLines;
    std::vector<std::pair<LineNumber, LineNumber>>
        dropped;  // lines from `first` to before `second`
    LineNumber end = std::numeric_limits<LineNumber>::max();  // no line after it is reached
    std::vector<LineNumber> fetched;                          // in line order
  };
  std::vector<Walk> walkList;

  void startWalk(WalkSource& source) {
    source_ = &source;
    ++walks;
    inCall_ = false;
    lastOpened_ = 0;
    walkList.emplace_back();
  }
  void endWalk(bool zoneOpen) {
    if (zoneOpen && lastOpened_ != 0) ++openAtEnd[lastOpened_];
  }
  // The walk stopped with 207 at the line of the last rule that ran.
  void stopWalk() {
    lines[lastRuleLine].stopsRun = true;
    walkList.back().end = std::min(walkList.back().end, lastRuleLine);
  }

  // Where the walks reached the line `number` of the body.
  Reach reachOf(LineNumber number) const {
    Reach reach;
    for (const Walk& walk : walkList) {
      if (number > walk.end) continue;
      const bool dropped = std::any_of(walk.dropped.begin(), walk.dropped.end(), [&](auto range) {
        return number >= range.first && number < range.second;
      });
      if (dropped) continue;
      const bool fetched = std::binary_search(walk.fetched.begin(), walk.fetched.end(), number);
      (fetched ? reach.fetched : reach.own) = true;
    }
    return reach;
  }

  void ruleRuns(LineNumber number, std::size_t rule, const RouteLine& line) override {
    source_->ruleRuns(rule);
    lastRuleLine = number;
    SeenLine& seen = at(number);
    if (kKeywordRules[rule].kind == RuleKind::zone) seen.field5 = fieldAt(line, 5);
    if (!inCall_) {
      inCall_ = true;
      callHadLater_ = false;
      shownInCall_ = false;
      fetchedInCall_ = 0;
      if (seen.ownRule == kNoRule) seen.ownRule = rule;
      if (seen.fetchedBy == 0) seen.fields = fieldCount(line);
      return;
    }
    // A rule after the first of its call: the line was fetched or rewritten.
    seen.laterRules |= std::uint32_t{1} << rule;
    if (shownInCall_) seen.laterShown.set(shownClass_);
    callHadLater_ = true;
  }
  void lineFetched(LineNumber directive, LineNumber number, const RouteLine& line) override {
    SeenLine& seen = at(number);
    seen.fetchedBy = directive;
    seen.fetchingRule = at(directive).ownRule;
    seen.keyword = line.field(1);
    seen.fields = fieldCount(line);
    shownInCall_ = false;
    fetchedInCall_ = number;
    walkList.back().fetched.push_back(number);
  }
  void lineShown(LineNumber number, SpeedClass shown, FieldMask notReached) override {
    SeenLine& seen = at(number);
    seen.shownBy = seen.fetchedBy != 0 ? seen.fetchingRule : seen.ownRule;
    seen.shown.set(shown);
    if (notReached != 0) seen.shownShort.set(shown);
    seen.notReached |= notReached;
    shownInCall_ = true;
    shownClass_ = shown;
  }
  void zoneLine(LineNumber number, bool opens, bool fromLine) override {
    if (opens) lastOpened_ = number;
    SeenLine& seen = at(number);
    (opens ? seen.limitFromLine : seen.closesZone) |= opens ? fromLine : true;
    walkList.back().zoneLines.push_back(number);
  }
  void chanceBlock(LineNumber number, bool kept, LineNumber blockEnd) override {
    SeenLine& seen = at(number);
    (kept ? seen.kept : seen.dropped) = true;
    if (!kept) seen.blockEnd = std::max(seen.blockEnd, blockEnd);
    if (kept) walkList.back().keptBlocks.push_back(number);
    if (!kept) walkList.back().dropped.emplace_back(number, blockEnd);
  }
  void moduleEnded(LineNumber number) override {
    at(number).endsModule = true;
    walkList.back().end = std::min(walkList.back().end, number);
    endCall();
  }
  void lineTaken(LineNumber number, const RouteLine& line) override {
    if (inCall_) {
      SeenLine& seen = at(number);
      ++seen.calls;
      if (callHadLater_) ++seen.callsWithLater;
      if (number == fetchedInCall_) noteTakenAs(seen, line.field(1).view());
    }
    endCall();
  }

 private:
  // The line's facts. Every walk asks for the same lines again, so each is
  // found by its place after the first line met (the first that a rule took,
  // which every walk meets first), not looked up in the map.
  SeenLine& at(LineNumber number) {
    if (byNumber_.empty()) firstNumber_ = number;
    if (number < firstNumber_) return lines[number];
    const auto index = static_cast<std::size_t>(number - firstNumber_);
    if (index >= byNumber_.size()) byNumber_.resize(index + 1, nullptr);
    if (byNumber_[index] == nullptr) byNumber_[index] = &lines[number];
    return *byNumber_[index];
  }
  void noteTakenAs(SeenLine& seen, std::string_view keyword) {
    auto entry = std::find_if(seen.takenAs.begin(), seen.takenAs.end(),
                              [&](const TakenKeyword& taken) { return taken.keyword == keyword; });
    if (entry == seen.takenAs.end()) entry = seen.takenAs.insert(entry, {std::string(keyword)});
    if (shownInCall_) entry->where.set(shownClass_);
  }
  void endCall() {
    inCall_ = false;
    shownInCall_ = false;
    fetchedInCall_ = 0;
  }
  WalkSource* source_ = nullptr;  // of the walk under way
  bool inCall_ = false;
  bool callHadLater_ = false;
  bool shownInCall_ = false;
  LineNumber fetchedInCall_ = 0;  // the line that a directive's rule read in this call
  SpeedClass shownClass_ = 0;
  LineNumber lastOpened_ = 0;
  std::vector<SeenLine*> byNumber_;  // lines' entries stay where they are
  LineNumber firstNumber_ = 0;
};

// Takes the module through the rules for the walks of walkDraws(), for each
// train that stops here otherwise than the other. A walk is not taken where a
// walk taken already gave each of its draws the outcome that this one would:
// it would be the same walk (a module without chance blocks, for one, makes
// the walks that keep or drop every block those of their other draws).
Observations walkTheRules(TextReader& module, std::uint8_t stationCode) {
  Observations seen;
  std::vector<TrainKind> trains{TrainKind::stopping};
  if (trainStops(TrainKind::fast, stationCode) != trainStops(TrainKind::stopping, stationCode))
    trains.push_back(TrainKind::fast);
  for (const TrainKind train : trains) {
    std::vector<WalkDraws> left = walkDraws();
    while (!left.empty()) {
      WalkSource source(left.front());
      RunState run(source);
      run.trainKind = train;
      std::uint32_t distance = 0;
      seen.startWalk(source);
      try {
        observeModule(module, nullptr, distance, run, seen);
        seen.endWalk(run.limitZoneOpen);
      } catch (const RunTimeStop& stop) {
        if (stop.code != kSpeedOverflow) throw;
        seen.stopWalk();
      }
      std::erase_if(left, [&](const WalkDraws& draws) { return source.sameOutcomes(draws); });
    }
  }
  return seen;
}

// A line that a directive may have been meant for, or a directive, as the
// text of the body has them in line order.
struct SteeredLine {
  LineNumber number = 0;
  FieldText keyword;
  bool directive = false;
};

// The findings that the text of the body gives, line by line, where the walks
// reached the line: cuts, positions, values, typos, the shape of chance blocks.
class TextWalk {
 public:
  TextWalk(Findings& findings, const Observations& seen) : findings_(findings), seen_(seen) {}

  void line(const RouteLine& line, const LineCuts& cuts, LineNumber number);

  // The signal and sign lines and the directives that steer a line, in line order.
  const std::vector<SteeredLine>& steered() const { return steered_; }

 private:
  void cutsOf(const LineCuts& cuts, LineNumber number);
  void announcedClass(const KeywordRule& rule, const RouteLine& line, LineNumber number);
  void chance(const RouteLine& line, LineNumber number);
  void blockEnd(LineNumber number);
  void position(const RouteLine& line, LineNumber number);
  void typo(const FieldText& keyword, LineNumber number);
  bool met(LineNumber number) const { return seen_.lines.count(number) > 0; }
  bool fetchedByADirective(LineNumber number) const {
    const auto seen = seen_.lines.find(number);
    return seen != seen_.lines.end() && seen->second.fetchedBy != 0;
  }

  Findings& findings_;
  const Observations& seen_;
  std::vector<SteeredLine> steered_;
  // The last few keywords found to be no typo: nearly every line repeats one
  // of them, and comparing a text with every keyword is the walk's dearest step.
  std::array<FieldText, 4> noTypos_{};
  std::size_t nextNoTypo_ = 0;
  LineNumber blockLine_ = 0;  // the open "//%" line
};

void TextWalk::line(const RouteLine& line, const LineCuts& cuts, LineNumber number) {
  cutsOf(cuts, number);
  const FieldText& first = line.field(1);
  const std::size_t rule = ruleIndexOf(first);
  if (isSignalOrSign(first) || steersTheLineBelow(rule))
    steered_.push_back({number, first, steersTheLineBelow(rule)});
  if (rule != kNoRule) {
    const KeywordRule& keyword = kKeywordRules[rule];
    if (keyword.takesClass && met(number)) announcedClass(keyword, line, number);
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

void TextWalk::cutsOf(const LineCuts& cuts, LineNumber number) {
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

void TextWalk::announcedClass(const KeywordRule& rule, const RouteLine& line, LineNumber number) {
  const FieldText& value = line.field(2);
  if (value == EndMarker) return;  // none: an aspect is drawn or taken as it stands
  std::int32_t number32 = 0;
  if (!parseWholeNumber(value.view(), number32)) {
    findings_.add(number, Severity::warning,
                  tr("%s value %s is no whole number: it counts as 0, a stop", rule.keyword,
                     quoted(value.view())));
    return;
  }
  const auto speed = static_cast<SpeedClass>(number32);
  if (std::find(kKnownClasses.begin(), kKnownClasses.end(), speed) != kKnownClasses.end()) {
    if (speed != number32) {
      findings_.add(number, Severity::warning,
                    tr("%s value %s is kept in 8 bits: it counts as %d", rule.keyword,
                       quoted(value.view()), speed));
    }
    return;
  }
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

void TextWalk::chance(const RouteLine& line, LineNumber number) {
  if (blockLine_ > 0) {
    // Only where the outer block is dropped does the inner one end the drop.
    const auto outer = seen_.lines.find(blockLine_);
    if (outer != seen_.lines.end() && outer->second.dropped) {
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
  const auto seen = seen_.lines.find(number);
  if (seen == seen_.lines.end() || seen->second.ownRule == kNoRule) return;
  const FieldText& value = line.field(2);
  std::int32_t percent = 0;
  if (value == EndMarker || !parseWholeNumber(value.view(), percent)) {
    findings_.add(number, Severity::warning,
                  tr("//%% without a whole number as its chance: its block is never kept"),
                  {.kind = Claim::Kind::blockNeverKept});
    return;
  }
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

void TextWalk::blockEnd(LineNumber number) {
  if (blockLine_ == 0) {
    // Below a directive, its finding tells what becomes of the line.
    if (seen_.reachOf(number).own) {
      findings_.add(number, Severity::note,
                    tr("//** without a //%% block before it: it is copied as it is"),
                    {.kind = Claim::Kind::copiedAsItIs});
    }
    return;
  }
  blockLine_ = 0;
}

void TextWalk::position(const RouteLine& line, LineNumber number) {
  const FieldText& field2 = line.field(2);
  std::int32_t value = 0;
  if (field2 == EndMarker || parseWholeNumber(field2.view(), value)) return;
  if (!seen_.reachOf(number).any()) return;
  findings_.add(number, Severity::warning,
                tr("position %s is no whole number: it counts as 0, the module's start",
                   quoted(field2.view())),
                {.kind = Claim::Kind::positionIsStart});
}

// "is one character from "'sem"", "is "'sem" with two neighbouring characters
// swapped", "differs from "'sem" only in letter case".
std::string likeness(const KeywordTypo& typo, std::string_view text) {
  if (typo.onlyCase) return tr("differs from %s only in letter case", quoted(typo.meant.front()));
  std::vector<std::string_view> changed;
  for (std::string_view keyword : typo.meant) {
    if (oneCharacterApart(text, keyword)) changed.push_back(keyword);
  }
  if (changed.empty())
    return tr("is %s with two neighbouring characters swapped", quotedOr(typo.meant));
  return tr("is one character from %s", quotedOr(changed));
}

void TextWalk::typo(const FieldText& keyword, LineNumber number) {
  // An empty entry stands for "", which is no typo either.
  if (std::find(noTypos_.begin(), noTypos_.end(), keyword) != noTypos_.end()) return;
  const KeywordTypo typo = keywordTypo(keyword.view());
  if (typo.meant.empty()) {
    noTypos_[nextNoTypo_++ % noTypos_.size()] = keyword;
    return;
  }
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

// What the zone that a module leaves open does to the route, as the routes
// show it: where modules follow, their zone lines swap; an end module's route
// ends inside the zone.
std::string openZoneText(const ModuleUse& use) {
  const std::string swapped =
      tr("the first 'z_p line of the module after it closes that zone instead of opening one, "
         "and from there on every 'z_p line does the opposite of what it is written for");
  const std::string routeEnds = tr("the route ends inside the zone");
  if (use.end && use.beforeOthers)
    return tr("as an end module, %s; elsewhere %s", routeEnds, swapped);
  return use.end ? routeEnds : swapped;
}

// The line that a directive on `fetched` - 1 was likely meant for: the next
// signal or sign line, unless a directive comes first; 0 for none.
const SteeredLine* likelyMeant(const std::vector<SteeredLine>& steered, LineNumber fetched) {
  const auto next = std::upper_bound(
      steered.begin(), steered.end(), fetched,
      [](LineNumber number, const SteeredLine& line) { return number < line.number; });
  return next == steered.end() || next->directive ? nullptr : &*next;
}

// The findings about a line that a directive's rule takes, when it is no
// line that rule can use; true when there is one.
bool reportUnusableTarget(LineNumber number, const SeenLine& line,
                          const std::vector<SteeredLine>& steered, Findings& findings) {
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
  if (!line.takenAs.empty()) {
    claim.kind = Claim::Kind::takenAs;
    claim.takenAs = line.takenAs;
    std::string ways;
    for (const TakenKeyword& each : line.takenAs) {
      const std::string way = tr("as %s", quoted(each.keyword)) + whereItShows(each.where);
      ways = ways.empty() ? way : tr("%s, and %s", ways, way);
    }
    text = tr("%s: it goes into the route %s", text, ways);
  }
  const SteeredLine* meant = signalOrSign ? nullptr : likelyMeant(steered, number);
  if (meant != nullptr) {
    text = tr("%s; the line meant is likely line %d (%s)", text, meant->number,
              quoted(meant->keyword.view()));
  }
  findings.add(number, Severity::warning, text, claim);
  return true;
}

// What the limit of a zone that a line opens with its own field 5 comes to,
// where that is not what its author likely meant.
void reportZoneLimit(LineNumber number, const FieldText& field5, Findings& findings) {
  std::int32_t tenth = 0;
  const Claim claim{.kind = Claim::Kind::zoneLimitFromLine};
  if (!zoneLimitOf(field5.view(), tenth)) return;  // the run stops there, an error of its own
  if (tenth == 0 && !isRealNumber(field5.view())) {
    findings.add(number, Severity::warning,
                 field5 == EndMarker
                     ? tr("'z_p line without field 5: where this line opens a limit zone, the "
                          "zone's limit is 0 km/h, a stop")
                     : tr("speed %s in field 5 is no number: where this line opens a limit zone, "
                          "the zone's limit is 0 km/h, a stop",
                          quoted(field5.view())),
                 claim);
  } else if (tenth < 0 || tenth > 255) {
    findings.add(number, Severity::warning,
                 tr("speed %s in field 5 gives a limit of %s km/h where this line opens a zone: "
                    "its tenth is kept in 8 bits",
                    quoted(field5.view()), speedText(static_cast<SpeedClass>(tenth)).str()),
                 claim);
  }
}

// The findings that the walks through the rules give, line by line.
void reportWhatTheRulesDo(const Observations& seen, const ModuleUse& use,
                          const std::vector<SteeredLine>& steered, Findings& findings) {
  for (const auto& [number, seenLine] : seen.lines) {
    const auto& line = seenLine;  // clang's lambdas take no structured binding
    if (line.endsModule && line.ownRule != kNoRule) {
      const KeywordRule& rule = kKeywordRules[line.ownRule];
      if (rule.kind == RuleKind::chanceBlock) {
        findings.add(number, Severity::warning,
                     tr("//%% block without //**: where it is dropped, the rest of the module (to "
                        "line %d) goes with it",
                        line.blockEnd),
                     {.kind = Claim::Kind::restDropped, .to = line.blockEnd});
      } else {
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
    }
    if (line.stopsRun) {
      findings.add(number, Severity::error,
                   tr("speed %s in field 5 is too large: the run stops with code 207 where this "
                      "line opens a limit zone",
                      quoted(line.field5.view())),
                   {.kind = Claim::Kind::stopsRun});
    }
    std::int32_t tenth = 0;
    if (!line.stopsRun && line.closesZone && !zoneLimitOf(line.field5.view(), tenth)) {
      findings.add(number, Severity::warning,
                   tr("speed %s in field 5 is too large: this line closes a limit zone here, but "
                      "the run stops with code 207 wherever it opens one",
                      quoted(line.field5.view())),
                   {.kind = Claim::Kind::closesZone});
    }
    if (line.limitFromLine) reportZoneLimit(number, line.field5, findings);
    const bool fetched = line.fetchedBy != 0 && line.fetchingRule != kNoRule;
    if (fetched && reportUnusableTarget(number, line, steered, findings)) continue;
    for (std::size_t rule = 0; rule < kNoRule; ++rule) {
      if (((line.laterRules >> rule) & 1) == 0) continue;
      Claim claim{.kind = Claim::Kind::alsoApplies, .rule = rule};
      if (line.callsWithLater < line.calls && line.laterShown.any()) claim.where = line.laterShown;
      const std::string after = fetched ? tr("below %s: after the directive's rule",
                                             kKeywordRules[line.fetchingRule].keyword)
                                        : tr("after its own rule");
      findings.add(number, Severity::warning,
                   tr("%s %s, the %s rule applies to this line as well%s",
                      quoted(line.keyword.empty() ? kKeywordRules[line.ownRule].keyword
                                                  : line.keyword.view()),
                      after, tr(kKeywordRules[rule].name), whereItShows(claim.where)),
                   claim);
    }
    if (line.shownShort.any() && line.shownBy != kNoRule) {
      Claim claim{.kind = Claim::Kind::fieldsNotWritten, .fields = line.notReached};
      if (line.shownShort != line.shown) claim.where = line.shownShort;
      // What the line is taken as, made only here: most lines have no such
      // finding, and a translated text costs a look-up in the catalogue.
      const std::string as = fetched ? tr("the %s", tr(kKeywordRules[line.fetchingRule].shows))
                                     : tr("a %s", tr(kKeywordRules[line.shownBy].shows));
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
  }
  // A block that is kept in one walk and dropped in another, and whose kept
  // lines open or close zones an odd number of times before the line where a
  // drop of it ends, leaves the zones after it otherwise kept than dropped.
  std::set<LineNumber> oddBlocks;
  for (const Observations::Walk& walk : seen.walkList) {
    for (LineNumber block : walk.keptBlocks) {
      const SeenLine& line = seen.lines.at(block);
      if (!line.dropped || line.endsModule) continue;
      const auto zones =
          std::count_if(walk.zoneLines.begin(), walk.zoneLines.end(),
                        [&](LineNumber z) { return z > block && z < line.blockEnd; });
      if (zones % 2 != 0) oddBlocks.insert(block);
    }
  }
  for (LineNumber block : oddBlocks) {
    findings.add(block, Severity::warning,
                 tr("the block holds an odd number of 'z_p lines: kept or dropped, it changes "
                    "which 'z_p lines after it open a limit zone and which close one"),
                 {.kind = Claim::Kind::zonesShift, .to = seen.lines.at(block).blockEnd});
  }
  for (const auto& [line, walks] : seen.openAtEnd) {
    findings.add(line, Severity::warning,
                 walks < seen.walks
                     ? tr("the module's 'z_p lines leave a limit zone open at its end in some "
                          "outcomes of its draws: %s",
                          openZoneText(use))
                     : tr("the module's 'z_p lines leave a limit zone open at its end: %s",
                          openZoneText(use)),
                 {.kind = Claim::Kind::zoneLeftOpen});
  }
}

// Typos of the header's keywords on the lines that the header search passes
// over, up to the station line: the line was likely meant as a header line.
void reportHeaderTypos(TextReader& module, const HeaderLines& header, Findings& findings) {
  module.rewind();
  RouteLine line;
  while (!module.atEnd() && (header.station == 0 || module.lineNumber() + 1 < header.station)) {
    readRouteLine(line, module);
    const KeywordTypo typo = keywordTypo(line.field(1).view());
    const auto meant = std::find_if(typo.meant.begin(), typo.meant.end(), [](std::string_view k) {
      return k == kLengthKeyword || k == kStationKeywords[0] || k == kStationKeywords[1];
    });
    if (meant == typo.meant.end()) continue;
    const bool length = *meant == kLengthKeyword;
    const LineNumber found = length ? header.length : header.station;
    const std::string shown = quoted(line.field(1).view());
    const std::string like = likeness(typo, line.field(1).view());
    findings.add(module.lineNumber(), Severity::warning,
                 found == 0
                     ? tr("keyword %s %s: the header's search passes over this line", shown, like)
                 : length ? tr("keyword %s %s: the header's search passes over this line, and "
                               "reads the length from line %d",
                               shown, like, found)
                          : tr("keyword %s %s: the header's search passes over this line, and "
                               "reads the station code from line %d",
                               shown, like, found));
  }
}

void checkHeader(const ModuleHeader& header, const HeaderLines& lines, const ModuleUse& use,
                 Findings& findings) {
  const auto value = [&](LineNumber line, std::string_view what, const std::string& text,
                         std::uint8_t kept) {
    std::int32_t number = 0;
    if (text == EndMarker || !parseWholeNumber(text, number)) {
      findings.add(line, Severity::warning,
                   tr("%s %s is no whole number: it counts as 0", tr(what),
                      quoted(text == EndMarker ? "" : text)));
    } else if (number != kept) {
      findings.add(line, Severity::warning,
                   tr("%s %s is kept in 8 bits: it counts as %d", tr(what), text, kept));
    }
  };
  value(lines.length, msg("length"), lines.lengthText, header.length);
  value(lines.station, msg("station code"), lines.stationText, header.stationCode);
  if (header.length == 0 && use.ordinary) {
    findings.add(lines.length, Severity::warning,
                 tr("length 0 in an ordinary list: the module adds nothing to the route's "
                    "length"));
  }
}

}  // namespace

std::vector<WalkDraws> walkDraws() {
  std::vector<WalkDraws> walks;
  const auto& [draws, count] = kDrawsOfEveryOutcome;
  for (std::size_t i = 0; i < count; ++i) walks.push_back({draws[i], draws[i]});
  // A chance block is kept where its draw is 0 and its chance is 1 or more,
  // and dropped where its draw is 99 and its chance is below 100.
  for (const std::uint16_t chance : {std::uint16_t{0}, std::uint16_t{99}}) {
    for (std::size_t i = 0; i < count; ++i) {
      if (draws[i] != chance) walks.push_back({chance, draws[i]});
    }
  }
  return walks;
}

void WalkSource::ruleRuns(std::size_t rule) {
  chance_ = kKeywordRules[rule].kind == RuleKind::chanceBlock;
}

std::uint16_t WalkSource::uniform(std::uint16_t n) {
  lastChance_ = chance_;
  const std::uint16_t draw = chance_ ? draws_.chance : draws_.other;
  (chance_ ? chanceDraws_ : otherDraws_).taken(draw);
  return draw < n ? draw : static_cast<std::uint16_t>(n - 1);
}

bool WalkSource::sameOutcomes(const WalkDraws& other) const {
  return chanceDraws_.same(other.chance, draws_.chance) &&
         otherDraws_.same(other.other, draws_.other);
}

void WalkSource::keepOutcome(std::uint16_t from, std::uint16_t to) {
  (lastChance_ ? chanceDraws_ : otherDraws_).outcome(from, to);
}

std::vector<ModuleFinding> findModuleFindings(TextReader& module, const ModuleUse& use) {
  Findings findings(module.name());
  ModuleHeader header;
  HeaderLines lines;
  readModuleHeader(module, header, &lines);
  const LineNumber lastLine = module.lineNumber();
  reportHeaderTypos(module, lines, findings);
  if (lines.length == 0) {
    // At the last line, where the length is read from; an empty file has line 1 to add it at.
    findings.add(std::max(lastLine, LineNumber{1}), Severity::error,
                 tr("no length line \"//*dlugosc\": the length is read from the last line, and "
                    "no line of the module reaches the route"),
                 {.kind = Claim::Kind::nothingCopied});
  } else if (lines.station == 0) {
    findings.add(lines.length, Severity::error,
                 tr("no station line \"//*stac\" or \"//*stacja\" after the length line: no "
                    "line of the module reaches the route"),
                 {.kind = Claim::Kind::nothingCopied});
  } else {
    checkHeader(header, lines, use, findings);
    module.rewind();
    // The walks first: what the text of a line means depends on where they reached it.
    const Observations seen = walkTheRules(module, header.stationCode);
    module.rewind();
    readModuleHeader(module, header);
    TextWalk walk(findings, seen);
    RouteLine line;
    LineCuts cuts;
    while (!module.atEnd()) {
      readRouteLine(line, module, cuts);
      walk.line(line, cuts, module.lineNumber());
    }
    reportWhatTheRulesDo(seen, use, walk.steered(), findings);
  }
  return std::move(findings).inLineOrder();
}

void checkModule(TextReader& module, const ModuleUse& use, DiagnosticSink& diagnostics) {
  for (const ModuleFinding& finding : findModuleFindings(module, use)) {
    diagnostics.report(finding.diagnostic);
  }
}

}  // namespace trakmer

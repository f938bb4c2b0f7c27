#include "check/rule_walks.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "console/run_time_stop.h"
#include "modules/module_copier.h"

namespace trakmer {

namespace {

// Gathers into `seen` what the rules do with each line over every walk.
class WalkObserver final : public RuleObserver {
 public:
  explicit WalkObserver(RuleWalks& seen) : seen_(seen) {}

  void startWalk(WalkSource& source) {
    source_ = &source;
    lastOpened_ = 0;
    seen_.walkList.emplace_back();
  }
  void endWalk(bool zoneOpen) {
    if (zoneOpen && lastOpened_ != 0) ++seen_.openAtEnd[lastOpened_];
  }
  // The walk stopped with 207 at the line of the last rule that ran.
  void stopWalk() {
    at(lastRuleLine_).stopsRun = true;
    seen_.walkList.back().end = std::min(seen_.walkList.back().end, lastRuleLine_);
  }

  void callBegins(LineNumber number, std::size_t rule, const RouteLine& line) override {
    callHadLater_ = false;
    shownInCall_ = false;
    fetchedInCall_ = 0;
    ruledCall_ = rule != kNoRule;
    if (!ruledCall_) return;  // a line of a copy that no rule takes
    SeenLine& seen = ruleRuns(number, rule, line);
    if (seen.ownRule == kNoRule) seen.ownRule = rule;
    // The same bytes every walk, however the line is read: counted once.
    if (seen.fields == 0) seen.fields = fieldCount(line);
  }
  void laterRuleRuns(LineNumber number, std::size_t rule, const RouteLine& line) override {
    // The line was fetched or rewritten.
    SeenLine& seen = ruleRuns(number, rule, line);
    seen.laterRules |= std::uint32_t{1} << rule;
    if (shownInCall_) seen.laterShown.set(shownClass_);
    callHadLater_ = true;
  }
  void lineFetched(LineNumber directive, LineNumber number, const RouteLine& line) override {
    const std::size_t fetchingRule = at(directive).ownRule;
    SeenLine& seen = at(number);
    seen.fetchedBy = directive;
    seen.fetchingRule = fetchingRule;
    seen.keyword = line.field(1);
    if (seen.fields == 0) seen.fields = fieldCount(line);
    shownInCall_ = false;
    fetchedInCall_ = number;
    seen_.walkList.back().fetched.push_back(number);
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
    if (opens) {
      seen.limitFromLine |= fromLine;
    } else {
      seen.closesZone = true;
    }
    seen_.walkList.back().zoneLines.push_back(number);
  }
  void chanceBlock(LineNumber number, bool kept, LineNumber blockEnd) override {
    RuleWalks::Walk& walk = seen_.walkList.back();
    if (kept) {
      walk.keptBlocks.push_back(number);
      return;
    }
    SeenLine& seen = at(number);
    seen.dropped = true;
    seen.blockEnd = std::max(seen.blockEnd, blockEnd);
    walk.dropped.emplace_back(number, blockEnd);
  }
  void moduleEnded(LineNumber number) override {
    at(number).endsModule = true;
    seen_.walkList.back().end = std::min(seen_.walkList.back().end, number);
  }
  void lineTaken(LineNumber number, const RouteLine& line) override {
    if (ruledCall_ && number == fetchedInCall_) noteTakenAs(at(number), line.field(1).view());
  }
  void callEnds(LineNumber number, bool taken) override {
    if (ruledCall_ && taken) {
      SeenLine& seen = at(number);
      ++seen.calls;
      if (callHadLater_) ++seen.callsWithLater;
    }
    shownInCall_ = false;
    fetchedInCall_ = 0;
  }

 private:
  // The line's facts; a call of the rules asks for its line again and again.
  SeenLine& at(LineNumber number) {
    if (number != lastNumber_) {
      last_ = &seen_.lines[number];
      lastNumber_ = number;
    }
    return *last_;
  }
  // What every rule that runs tells: the walk's source learns whose draws
  // come next.
  SeenLine& ruleRuns(LineNumber number, std::size_t rule, const RouteLine& line) {
    source_->ruleRuns(rule);
    lastRuleLine_ = number;
    SeenLine& seen = at(number);
    if (kKeywordRules[rule].kind == RuleKind::zone) seen.field5 = fieldAt(line, 5);
    return seen;
  }
  void noteTakenAs(SeenLine& seen, std::string_view keyword) {
    auto entry = std::find_if(seen.takenAs.begin(), seen.takenAs.end(),
                              [&](const TakenKeyword& taken) { return taken.keyword == keyword; });
    if (entry == seen.takenAs.end()) entry = seen.takenAs.insert(entry, {std::string(keyword)});
    if (shownInCall_) entry->where.set(shownClass_);
  }

  RuleWalks& seen_;
  WalkSource* source_ = nullptr;  // of the walk under way
  LineNumber lastRuleLine_ = 0;
  bool ruledCall_ = false;  // a rule runs in the call under way
  bool callHadLater_ = false;
  bool shownInCall_ = false;
  LineNumber fetchedInCall_ = 0;  // the line that a directive's rule read in this call
  SpeedClass shownClass_ = 0;
  LineNumber lastOpened_ = 0;
  LineNumber lastNumber_ = 0;  // the line whose facts at() gave last, at last_
  SeenLine* last_ = nullptr;
};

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

void SeenLines::startAfter(LineNumber before, LineNumber last) {
  before_ = before;
  // One block for the lines of most modules; a very long one gets more.
  constexpr std::size_t kLargestFirstBlock = std::size_t{1} << 16;
  firstBlock_ = std::clamp<std::size_t>(indexOf(last) + 1, 16, kLargestFirstBlock);
}

SeenLine& SeenLines::add(std::size_t index) {
  if (index >= slots_.size()) slots_.resize(index + 1, nullptr);
  if (blocks_.empty() || blocks_.back().size() == blocks_.back().capacity()) {
    const std::size_t size = blocks_.empty() ? firstBlock_ : 2 * blocks_.back().capacity();
    blocks_.emplace_back().reserve(size);
  }
  slots_[index] = &blocks_.back().emplace_back();
  return *slots_[index];
}

Reach RuleWalks::reachOf(LineNumber number) const {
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

RuleWalks walkTheRules(TextReader& module, std::uint8_t stationCode) {
  RuleWalks seen;
  // Every walk decides the same lines, those that a rule takes: found once.
  module.rewind();
  const LineNumber before = module.lineNumber();
  const std::vector<LineStart> ruled = linesWithARule(module);
  seen.lines.startAfter(before, module.lineNumber());
  WalkObserver observer(seen);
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
      observer.startWalk(source);
      try {
        observeDecision(module, ruled, distance, run, observer);
        observer.endWalk(run.limitZoneOpen);
      } catch (const RunTimeStop& stop) {
        if (stop.code != kSpeedOverflow) throw;
        observer.stopWalk();
      }
      std::erase_if(left, [&](const WalkDraws& draws) { return source.sameOutcomes(draws); });
    }
  }
  return seen;
}

}  // namespace trakmer

#ifndef TRAKMER_CHECK_RULE_WALKS_H_
#define TRAKMER_CHECK_RULE_WALKS_H_

// The walks of the check through a module's line rules: the module taken as
// the generator takes it, with every outcome of every single draw, while the
// rules tell what becomes of each line.

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "check/module_finding.h"
#include "console/diagnostics.h"
#include "files/text_file.h"
#include "modules/line_rules.h"
#include "routeline/route_line.h"
#include "rules/random.h"

namespace trakmer {

// The draws of one walk through a module's rules: `chance` for the draw of
// every chance block, `other` for every other draw.
struct WalkDraws {
  std::uint16_t chance = 0;
  std::uint16_t other = 0;
};

// The walks that the check takes each module through, for each train that
// stops there otherwise than the other: each draw of kDrawsOfEveryOutcome
// given to every draw, then given to every draw but those of chance blocks,
// which then keep every block or drop every block (for a module without a
// block, the walks of the first kind alone). Among them they meet every outcome of
// every single draw, and each with the blocks kept and dropped.
std::vector<WalkDraws> walkDraws();

// A random source that gives the draws of one walk. The walk's observer tells
// it of each rule before it runs, so that it knows the draw of a chance block.
// It keeps, as its draws were told (outcomeOf), which other walks would have
// given every draw so far the same outcome: such a walk would be this one.
class WalkSource final : public RandomSource {
 public:
  explicit WalkSource(const WalkDraws& draws) : RandomSource(true), draws_(draws) {}
  std::uint16_t uniform(std::uint16_t n) override;
  void reseed() override {}
  // The rule of kKeywordRules[rule] runs next: its draws are its own.
  void ruleRuns(std::size_t rule);
  // True when the walk of `other` would have taken every draw so far with
  // the same outcome.
  bool sameOutcomes(const WalkDraws& other) const;

 protected:
  void keepOutcome(std::uint16_t from, std::uint16_t to) override;

 private:
  WalkDraws draws_;
  bool chance_ = false;      // the draws to come are a chance block's
  bool lastChance_ = false;  // the last draw was
  SameOutcomes chanceDraws_;
  SameOutcomes otherDraws_;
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
  bool dropped = false;
  bool stopsRun = false;       // a speed that stops the run with 207
  bool limitFromLine = false;  // it opened a zone with the limit of its own field 5
  bool closesZone = false;

  // True when the rule of a directive above took the line in some walk.
  bool takenByDirective() const { return fetchedBy != 0 && fetchingRule != kNoRule; }
};

// Where the walks reached a line: in some walk as a line of its own, in some
// walk taken by the directive above it.
struct Reach {
  bool own = false;
  bool fetched = false;
  bool any() const { return own || fetched; }
};

// What the walks saw of each line that a rule took, by its line number. Every
// walk asks for the same lines again, so a line is found at once by its
// number, not looked up in a tree; the lines go through in line order.
class SeenLines {
 public:
  SeenLines() = default;
  // A copy's pointers would lead into the original's blocks; a move keeps them.
  SeenLines(const SeenLines&) = delete;
  SeenLines& operator=(const SeenLines&) = delete;
  SeenLines(SeenLines&&) = default;
  SeenLines& operator=(SeenLines&&) = default;

  // The lines to come are those after line `before` up to `last`, the
  // module's lines. REQUIRES: called before any line is added.
  void startAfter(LineNumber before, LineNumber last);
  // The line `number`'s facts, new where no rule took it yet; they stay where
  // they are while more lines are added. REQUIRES: `number` > the start.
  SeenLine& operator[](LineNumber number) {
    const std::size_t index = indexOf(number);
    if (index < slots_.size() && slots_[index] != nullptr) return *slots_[index];
    return add(index);
  }
  // The line's facts, or nullptr where no rule took it.
  const SeenLine* find(LineNumber number) const {
    if (number <= before_) return nullptr;
    const std::size_t index = indexOf(number);
    return index < slots_.size() ? slots_[index] : nullptr;
  }
  bool contains(LineNumber number) const { return find(number) != nullptr; }
  // REQUIRES: contains(number).
  const SeenLine& at(LineNumber number) const { return *find(number); }
  // Calls visit(number, line) for every line, in line order.
  template <typename Visit>
  void forEach(Visit visit) const {
    for (std::size_t index = 0; index < slots_.size(); ++index) {
      if (slots_[index] != nullptr)
        visit(before_ + 1 + static_cast<LineNumber>(index), *slots_[index]);
    }
  }

 private:
  std::size_t indexOf(LineNumber number) const {
    return static_cast<std::size_t>(number - before_ - 1);
  }
  // The facts of a line that no rule took yet, made.
  SeenLine& add(std::size_t index);

  LineNumber before_ = 0;
  std::vector<SeenLine*> slots_;  // by line: its facts, or nullptr
  // The facts, in blocks that never move, each twice as large as the one
  // before: a line's facts stay where they are, and few blocks are made.
  std::vector<std::vector<SeenLine>> blocks_;
  std::size_t firstBlock_ = 16;
};

// What the walks through the rules saw, of each line and of each walk.
struct RuleWalks {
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

  SeenLines lines;  // the lines that a rule took in some walk
  // The zone line that last opened a zone in a walk that ended with it open.
  std::map<LineNumber, int> openAtEnd;  // line -> walks
  std::vector<Walk> walkList;

  // The walks taken.
  int walks() const { return static_cast<int>(walkList.size()); }

  // Where the walks reached the line `number` of the body.
  Reach reachOf(LineNumber number) const;
  // True when some walk's rules took the line `number`.
  bool met(LineNumber number) const { return lines.contains(number); }
};

// Takes the module through the rules for the walks of walkDraws(), for each
// train that stops at a station of `stationCode` otherwise than the other,
// and returns what they saw. A walk is not taken where a walk taken already
// gave each of its draws the outcome that this one would: it would be the
// same walk (a module without chance blocks, for one, makes the walks that
// keep or drop every block those of their other draws).
RuleWalks walkTheRules(TextReader& module, std::uint8_t stationCode);

}  // namespace trakmer

#endif  // TRAKMER_CHECK_RULE_WALKS_H_

#ifndef TRAKMER_CHECK_MODULE_CHECK_H_
#define TRAKMER_CHECK_MODULE_CHECK_H_

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/diagnostics.h"
#include "files/text_file.h"
#include "routeline/route_line.h"
#include "rules/random.h"

namespace trakmer {

// What the catalogue says of a module that matters to its check.
struct ModuleUse {
  bool ordinary = false;     // named in an ordinary list, where a length of 0 adds nothing
  bool end = false;          // named in an end list: no module follows it
  bool beforeOthers = true;  // named in a start, ordinary or transition list: modules follow it
};

// A keyword that a line goes into the route with where it shows one of the
// classes of `where`; with none, where its rule shows nothing on it.
struct TakenKeyword {
  std::string keyword;
  std::bitset<256> where{};
};

// What a finding says the generator does with a line of the module, in a form
// that a test replays through the line rules to hold the finding to it. Every
// kind but `none` claims a situation that some copy of the module meets.
struct Claim {
  enum class Kind {
    none,               // about a value or a text, as the rules read it
    nothingCopied,      // no line of the module reaches the route
    copiedAsItIs,       // no rule takes the line: it reaches the route as read, shifted
    takenAsTarget,      // the rule of the directive on `from` takes the line below it
    takenAs,            // as takenAsTarget, and the line goes in as `takenAs` says
    alsoApplies,        // after the first rule, the rule `rule` runs on the line as well
    fieldsNotWritten,   // the texts that the rule stores into `fields` are not written
    writesNothing,      // the directive on the line has no line below and writes nothing
    writesOnlyItself,   // the limit sign directive has no sign below: only itself goes in
    restDropped,        // where the block of the line is dropped, lines up to `to` go too
    zonesShift,         // kept or dropped, the block changes the zones after line `to`
    zoneLeftOpen,       // the module ends with a limit zone open, the last opened here, and
                        // the first zone line of a module after it closes that zone
    zoneLimitFromLine,  // the zone line opens a limit zone with the limit of its field 5
    closesZone,         // the zone line closes a limit zone
    stopsRun,           // the run stops at the line with code 207
    blockNeverKept,     // the chance block of the line is dropped wherever it is met
    blockAlwaysKept,    // the chance block of the line is kept wherever it is met
    nestedBlockEnds,    // where the block of `from` is dropped, the drop ends at the first
                        // "//**" after the line, the one of the block inside it
    positionIsStart,    // the line's position counts as 0, the module's start
  };
  Kind kind = Kind::none;
  LineNumber line = 0;
  LineNumber from = 0;   // takenAsTarget: the directive's line; nestedBlockEnds: the outer block
  std::size_t rule = 0;  // alsoApplies: the place of the rule in kKeywordRules
  FieldMask fields = 0;  // fieldsNotWritten
  std::bitset<256> where{};  // the classes shown where it holds; none: wherever it is met
  LineNumber to = 0;         // restDropped, zonesShift: where a drop of the block ends
  std::vector<TakenKeyword> takenAs{};
};

// A finding and what it claims.
struct ModuleFinding {
  Diagnostic diagnostic;
  Claim claim;
};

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
  // The draws of one kind that give each draw of that kind so far the same
  // outcome: from `from` to `to` - 1, or only the walk's own where a draw
  // was told no outcome.
  struct SameOutcomes {
    std::uint16_t from = 0;
    std::uint16_t to = 0xFFFF;
    bool untold = false;  // a draw was taken, and no outcome told of it yet
    void taken(std::uint16_t draw) {
      if (untold) from = to = draw;
      untold = true;
    }
    void outcome(std::uint16_t first, std::uint16_t end) {
      untold = false;
      if (first > from) from = first;
      if (end < to) to = end;
    }
    bool same(std::uint16_t draw, std::uint16_t own) const {
      return draw == own || (!untold && draw >= from && draw < to);
    }
  };
  WalkDraws draws_;
  bool chance_ = false;      // the draws to come are a chance block's
  bool lastChance_ = false;  // the last draw was
  SameOutcomes chanceDraws_;
  SameOutcomes otherDraws_;
};

// What is wrong in the module open as `module`, read as the copier and the
// line rules read it: its header, lines that are cut, positions that are no
// whole numbers, likely typos of keywords and values that wrap to 8 bits, as
// the text stands; and what the generator does with each line, as the rules
// themselves tell it when the module is taken with every outcome of every
// single draw and both trains (directives without a line to steer or with a
// line their rule cannot use, rules that apply to a line as well, texts that
// lie behind a line's end, blocks without an end, limit zones left open, speeds
// that stop the run). Findings come in the order of the lines.
std::vector<ModuleFinding> findModuleFindings(TextReader& module, const ModuleUse& use);

// Reports the findings of findModuleFindings to `diagnostics`.
void checkModule(TextReader& module, const ModuleUse& use, DiagnosticSink& diagnostics);

}  // namespace trakmer

#endif  // TRAKMER_CHECK_MODULE_CHECK_H_

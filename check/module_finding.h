#ifndef TRAKMER_CHECK_MODULE_FINDING_H_
#define TRAKMER_CHECK_MODULE_FINDING_H_

// What the check of a module finds: each finding with what it claims the
// generator does, gathered as the parts of the check find them.

#include <bitset>
#include <cstddef>
#include <string>
#include <vector>

#include "console/diagnostics.h"
#include "routeline/route_line.h"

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
  std::size_t rule = 0;  // alsoApplies: the index of the rule in kKeywordRules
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

// The findings of one module, with their claims, as the parts of its check
// add them.
class FindingList {
 public:
  // REQUIRES: `file`, the module's name, outlives the list.
  explicit FindingList(const std::string& file) : file_(file) {}
  // Adds a finding at `line` (0: about the module as a whole); its claim is
  // about that line unless it names another.
  void add(LineNumber line, Severity severity, std::string text, Claim claim = {});
  // The findings in the order of their lines, those of the module as a whole
  // last; the findings of one line in the order they were added.
  std::vector<ModuleFinding> inLineOrder() &&;

 private:
  const std::string& file_;
  std::vector<ModuleFinding> all_;
};

}  // namespace trakmer

#endif  // TRAKMER_CHECK_MODULE_FINDING_H_

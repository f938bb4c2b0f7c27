#ifndef TRAKMER_MODULES_RULE_OBSERVER_H_
#define TRAKMER_MODULES_RULE_OBSERVER_H_

#include <cstddef>

#include "console/diagnostics.h"
#include "routeline/route_line.h"
#include "rules/random.h"

namespace trakmer {

// What the line rules tell while they take a module's lines, for the pack
// check, which learns from the generator itself what becomes of each line,
// for the module picture and for the tests that hold the check's findings to
// it. Each call names the module line it is about by its number in the module
// file. A copy with no observer tells nothing and pays nothing for it.
//
// The rules take a module line in one call: callBegins, then what its rules
// do, then callEnds. An observed copy calls the rules for every line, a
// decision only for the lines that a rule takes. Each hook does nothing
// unless an observer says otherwise.
class RuleObserver {
 public:
  virtual ~RuleObserver() = default;

  // A call of the rules begins with the line `number`, read as `line`; the
  // rule of kKeywordRules[rule] runs on it first, or none where `rule` is
  // kNoRule.
  virtual void callBegins(LineNumber /*number*/, std::size_t /*rule*/, const RouteLine& /*line*/) {}
  // After the first rule of the call, the rule of kKeywordRules[rule] runs on
  // the line `number`, which an earlier rule of the call fetched or rewrote
  // to `line`.
  virtual void laterRuleRuns(LineNumber /*number*/, std::size_t /*rule*/,
                             const RouteLine& /*line*/) {}
  // The rule of the directive on line `directive` read the line `number`,
  // which takes the directive's place.
  virtual void lineFetched(LineNumber /*directive*/, LineNumber /*number*/,
                           const RouteLine& /*line*/) {}
  // A setter or chooser showed `shown` on the line `number`; the texts it
  // would have stored into the fields of `notReached` lay behind the line's end.
  virtual void lineShown(LineNumber /*number*/, SpeedClass /*shown*/, FieldMask /*notReached*/) {}
  // The zone line `number` opens a limit zone, or closes one; an opening line
  // takes its limit `fromLine`, from its own field 5, where no limit sign was
  // read since the last zone closed.
  virtual void zoneLine(LineNumber /*number*/, bool /*opens*/, bool /*fromLine*/) {}
  // The chance block of line `number` is kept, or dropped with the lines up
  // to `blockEnd` (its "//**" line, or the module's last line when none).
  virtual void chanceBlock(LineNumber /*number*/, bool /*kept*/, LineNumber /*blockEnd*/) {}
  // The rule of line `number` found no line left in the module.
  virtual void moduleEnded(LineNumber /*number*/) {}
  // The line `number` goes into the route as `line`: the call's own line once
  // every rule of the call ran, or the limit sign that a directive writes
  // before itself. In a copy, it has just been written.
  virtual void lineTaken(LineNumber /*number*/, const RouteLine& /*line*/) {}
  // The call is over at the line `number`: the line it began with, or the
  // one that took its place (a line that a directive fetched, the end of a
  // dropped block). `taken` when that line went into the route (lineTaken
  // told it), else the module ended inside the call. In a copy, the speed
  // record after the line has been written.
  virtual void callEnds(LineNumber /*number*/, bool /*taken*/) {}
};

}  // namespace trakmer

#endif  // TRAKMER_MODULES_RULE_OBSERVER_H_

// What an observer of the line rules is told, and when: each call of the
// rules begins and ends around what its rules do, so that an observer needs
// no rule of its own for where a call begins and ends.

#include "modules/rule_observer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/line_rules.h"
#include "modules/module_copier.h"
#include "rules/random.h"

namespace trakmer {
namespace {

// Every event as a text, in the order told, each after "; ".
class EventLog final : public RuleObserver {
 public:
  std::string events;

  void callBegins(LineNumber number, std::size_t rule, const RouteLine&) override {
    add("begin " + std::to_string(number) + " " + ruleName(rule));
  }
  void laterRuleRuns(LineNumber number, std::size_t rule, const RouteLine&) override {
    add("later " + std::to_string(number) + " " + ruleName(rule));
  }
  void lineFetched(LineNumber directive, LineNumber number, const RouteLine&) override {
    add("fetched " + std::to_string(number) + " by " + std::to_string(directive));
  }
  void lineShown(LineNumber number, SpeedClass, FieldMask) override {
    add("shown " + std::to_string(number));
  }
  void zoneLine(LineNumber number, bool opens, bool) override {
    add("zone " + std::to_string(number) + (opens ? " opens" : " closes"));
  }
  void chanceBlock(LineNumber number, bool kept, LineNumber blockEnd) override {
    add("block " + std::to_string(number) +
        (kept ? " kept" : " dropped to " + std::to_string(blockEnd)));
  }
  void moduleEnded(LineNumber number) override { add("module ended " + std::to_string(number)); }
  void lineTaken(LineNumber number, const RouteLine&) override {
    add("taken " + std::to_string(number));
  }
  void callEnds(LineNumber number, bool taken) override {
    add("end " + std::to_string(number) + (taken ? " taken" : " not taken"));
  }

 private:
  static std::string ruleName(std::size_t rule) {
    return rule == kNoRule ? "none" : std::string(kKeywordRules[rule].keyword);
  }
  void add(const std::string& event) { events += event + "; "; }
};

// Lines 3 to 12: a track line, a directive with a substitute signal below it
// (whose own rule runs on it after the directive's), a limit sign directive
// with its sign, a zone line, a block that the draw of 0 drops (its end is
// taken in the block's call) and a directive on the last line.
const std::string kModule =
    "//*dlugosc\t1\r\n//*stac\t1\r\n"
    "'tor\t100\t3\r\n"
    "//*spsem\r\n'sz\t200\t5\t0\t0\t0\t0\t0\r\n"
    "//*lim\r\n'tor\t300\t7\t0\t0\t0\t0\r\n"
    "'z_p\t400\t8\t0\t60\r\n"
    "//%\t0\r\n'sem\t500\t10\r\n//**\r\n"
    "//*sp\r\n";

// How a module is taken: copied, decided line by line, or decided from one
// line that a rule takes to the next (observeDecision).
enum class Taken { copy, decision, ruledDecision };

// What the observer of `module` taken as `taken` is told.
std::string eventsOf(Taken taken, const std::string& module = kModule) {
  ConstantRandom source(0);
  RunState run(source);
  TextReader file = TextReader::fromString(module, "m.dat");
  std::string route;
  TextWriter writer(&route);
  std::uint32_t distance = 0;
  EventLog log;
  if (taken == Taken::ruledDecision) {
    observeDecision(file, linesWithARule(file), distance, run, log);
  } else {
    observeModule(file, taken == Taken::copy ? &writer : nullptr, distance, run, log);
  }
  return log.events;
}

TEST(RuleObserver, EveryCallOfTheRulesBeginsAndEndsAroundWhatItsRulesDo) {
  // One call a line; a decision calls the rules for no line that no rule takes.
  const std::string calls =
      "begin 4 //*spsem; fetched 5 by 4; later 5 'sz; shown 5; taken 5; end 5 taken; "
      "begin 6 //*lim; fetched 7 by 6; shown 7; taken 7; taken 6; end 6 taken; "
      "begin 8 'z_p; zone 8 opens; taken 8; end 8 taken; "
      "begin 9 //%; block 9 dropped to 11; taken 11; end 11 taken; "
      "begin 12 //*sp; module ended 12; end 12 not taken; ";
  EXPECT_EQ(eventsOf(Taken::copy), "begin 3 none; taken 3; end 3 taken; " + calls);
  EXPECT_EQ(eventsOf(Taken::decision), calls);
}

TEST(RuleObserver, ADecisionFromRuledLineToRuledLineIsTheDecisionOfEveryLine) {
  const std::string longLine = "'tor\t" + std::string(300, '7') + "\r\n";
  const struct {
    const char* what;
    std::string module;
  } cases[] = {
      {"directives, a zone, a block", kModule},
      // A fetched line that is ruled itself is not decided again.
      {"a signal fetched", "//*dlugosc\t1\r\n//*stac\t0\r\n//*sbl\r\n'sem\t1\r\n'sem\t2\r\n"},
      {"a line cut at 255 characters", "//*dlugosc\t1\r\n//*stac\t0\r\n" + longLine +
                                           "'sem\t5\r\n" + longLine + "'z_p\t6\t0\t0\t40\r\n"},
      {"the data ended by Ctrl-Z", "//*dlugosc\t1\r\n//*stac\t0\r\n'sem\t1\r\n\x1a'sem\t2\r\n"},
      {"a block dropped to the end", "//*dlugosc\t1\r\n//*stac\t0\r\n//%\t0\r\n'sem\t1\r\n"},
      {"no header", "'sem\t1\r\n'sp\t2\r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(eventsOf(Taken::ruledDecision, c.module), eventsOf(Taken::decision, c.module))
        << c.what;
  }
}

}  // namespace
}  // namespace trakmer

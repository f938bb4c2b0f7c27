#ifndef TRAKMER_MODULES_LINE_RULES_H_
#define TRAKMER_MODULES_LINE_RULES_H_

#include <cstdint>
#include <string_view>

#include "messages/translation.h"
#include "modules/module_context.h"
#include "rules/setter_tables.h"
#include "rules/sign_choosers.h"

namespace trakmer {

// What a keyword's rule does with its line.
enum class RuleKind {
  signal,       // rewrites its own signal or sign line
  fetching,     // a directive: the line below takes its place as a signal or sign
  limitSign,    // a directive: the line below is a limit sign, written before it
  zone,         // opens or closes a limit zone
  stopOnly,     // stays only where the train stops
  chanceBlock,  // begins a block that stays by chance
};

// One keyword of the line rules, as module authors know it.
struct KeywordRule {
  std::string_view keyword;
  std::string_view name;  // the rule's name in the module authors' guide (a message)
  std::string_view
      shows;  // what the line that it takes is then, a directive's line below (a message)
  RuleKind kind;
  // The fewest fields that its signal or sign line needs for every text that
  // its setter or chooser stores to reach the line, read from their tables.
  // 0 for none.
  int fieldsNeeded;
  bool takesClass;  // field 2 may give a speed class
};

// The sixteen keywords in the fixed order in which applyLineRules tests field
// 1 against them, each as it stands at its turn: a rule that fetched or
// rewrote the line hands the new line to the tests after it.
namespace rule_fields {
using namespace setter_tables;
inline constexpr int kSem = kSemFieldsNeeded;
inline constexpr int kSp = fieldsNeeded(kSpAspects);
inline constexpr int kSbl = fieldsNeeded(kSblAspects);
inline constexpr int kOs = fieldsNeeded(kOsAspects);
inline constexpr int kSz = fieldsNeeded(kSzAspect);
inline constexpr int kSign = kSignCodeField - 1;  // the choosers store field 7 alone
}  // namespace rule_fields

inline constexpr KeywordRule kKeywordRules[] = {
    {kMainSignalKeyword, msg("main signal"), msg("main signal"), RuleKind::signal,
     rule_fields::kSem, false},
    {"'sp", msg("distant signal"), msg("distant signal"), RuleKind::signal, rule_fields::kSp,
     false},
    {"//*sp", msg("distant signal directive"), msg("distant signal"), RuleKind::fetching,
     rule_fields::kSp, true},
    {"//*sbl", msg("block signal directive"), msg("block signal"), RuleKind::fetching,
     rule_fields::kSbl, true},
    {"'os", msg("repeater"), msg("repeater"), RuleKind::signal, rule_fields::kOs, false},
    {"//*os", msg("repeater directive"), msg("repeater"), RuleKind::fetching, rule_fields::kOs,
     true},
    {"'szl", msg("line speed sign"), msg("line speed sign"), RuleKind::signal, rule_fields::kSign,
     false},
    {"//*szl", msg("line speed sign directive"), msg("line speed sign"), RuleKind::fetching,
     rule_fields::kSign, false},
    {kSpeedRecordKeyword, msg("limit zone line"), msg("limit zone line"), RuleKind::zone, 0, false},
    {kStopKeyword, msg("stop line"), msg("stop line"), RuleKind::stopOnly, 0, false},
    {"//%", msg("chance block"), msg("chance block"), RuleKind::chanceBlock, 0, false},
    {"//*spsem", msg("main signal directive"), msg("main signal"), RuleKind::fetching,
     rule_fields::kSem, true},
    {"'sz", msg("substitute signal"), msg("substitute signal"), RuleKind::signal, rule_fields::kSz,
     false},
    {"//*sz", msg("substitute signal directive"), msg("substitute signal"), RuleKind::fetching,
     rule_fields::kSz, false},
    {"//*lim", msg("limit sign directive"), msg("limit sign"), RuleKind::limitSign,
     rule_fields::kSign, false},
    {"//*rob", msg("track works sign directive"), msg("track works sign"), RuleKind::limitSign,
     rule_fields::kSign, false},
};

// The index in kKeywordRules that no rule has: behind the last.
inline constexpr std::size_t kNoRule = std::size(kKeywordRules);

// The index in kKeywordRules of the rule whose keyword is `keyword` (a line's
// first field), or kNoRule for none: one look in a table
// hashed at compile time, the look that the copier takes for every line.
// REQUIRES: 8 readable bytes at keyword.data(), as a FieldText and a field of
// a line that TextReader::readLineView gave have.
std::size_t ruleOfKeyword(std::string_view keyword);

// The keyword that ends a chance block.
inline constexpr std::string_view kBlockEnd = "//**";

// The limit class that an opening "'z_p" line with `field5` sets: a tenth of
// its value, cut toward zero. False when that tenth does not fit 32 bits (the
// run stops with 207 there).
bool zoneLimitOf(std::string_view field5, std::int32_t& tenth);

// Takes one module line into the route: shifts its position, runs the rule of
// every keyword it matches (in the fixed order of the keyword table), writes
// it, and after a signal or sign line writes one speed record. Rules may read
// further lines of the module and write records before the line.
void applyLineRules(ModuleContext& context, RouteLine& line, SpeedClass& nextAspect,
                    bool stopsHere);

// True when a rule takes the line `text` by its keyword, as copyModuleLine
// finds it: a decision does nothing with any other line.
// REQUIRES: `text` as TextReader::readLineView gave it.
bool lineHasARule(std::string_view text);

// Takes one module line, as TextReader::readLineView gives it, into the route
// as readRouteLine and applyLineRules would: a line whose keyword no rule has
// is written straight from `text`, shifted; any other is split into `line`
// and goes through applyLineRules, with the context's stopsHere. A context
// that only decides (no routeFile) gets every decision and nothing written.
void copyModuleLine(ModuleContext& context, std::string_view text, RouteLine& line,
                    SpeedClass& nextAspect);

// Moves field 2 from the module's count of positions into the route's by
// adding the module's start position (wrapping in 32 bits). A line without a
// field 2 is left as it is.
void shiftPosition(const ModuleContext& context, RouteLine& line);

}  // namespace trakmer

#endif  // TRAKMER_MODULES_LINE_RULES_H_

#include "modules/line_rules.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "files/byte_scan.h"
#include "messages/translation.h"
#include "modules/records.h"
#include "routeline/plain_line.h"
#include "rules/aspect_setters.h"
#include "rules/route_codes.h"
#include "rules/sign_choosers.h"

namespace trakmer {

namespace {

constexpr StopPlace kSpeedValuePlace{kModulesUnit, 0x0301};

// The state of one call of applyLineRules.
struct RuleCall {
  RuleCall(ModuleContext& c, RouteLine& l, SpeedClass& aspect, bool stops)
      : context(c),
        line(l),
        nextAspect(aspect),
        stopsHere(stops),
        number(c.moduleFile.lineNumber()),
        observer(c.observer) {}

  ModuleContext& context;
  RouteLine& line;
  SpeedClass& nextAspect;
  const bool stopsHere;
  LineNumber number;  // the module line that `line` was read from
  RuleObserver* const observer;
  // The fields that the last setter could not reach, for the observer.
  FieldMask notReached = 0;
  // The module ended inside a rule: nothing more is written for this call.
  bool moduleEnded = false;
  bool speedRecordPending = false;
  // The marked line has a field 3, so that its record reaches the speed: a
  // shorter line's record ends at that line's end marker, with no speed.
  bool recordCarriesSpeed = false;
  FieldText savedPosition;
  FieldText savedField3;
  FieldText savedField5;

  RunState& run() { return context.run; }
  SpeedState& speed() { return context.run.speed; }
  RandomSource& source() { return context.run.randomSource; }
};

SpeedClass classOf(const FieldText& field) {
  return static_cast<SpeedClass>(integerValue(field.view()));
}

bool hasValue(const RouteLine& line) { return !(line.field(2) == EndMarker); }

// shiftPosition for a line whose field 2 only goes into the route: a line of
// the module's own whose keyword shifts it (no rule of such a keyword, nor of
// a keyword a rule rewrites it to, reads field 2), or a limit sign. A copy
// that only decides leaves it. A line that a directive fetches is shifted
// whatever its keyword, and a chance block or another directive there reads
// the shifted field: it is always shifted.
void shiftForRoute(const ModuleContext& context, RouteLine& line) {
  if (context.routeFile != nullptr) shiftPosition(context, line);
}

SpeedClass standardDraw(RuleCall& call) { return pickWeighted(call.source(), standardAspectDraw); }

// An announced stop holds only where the train stops; elsewhere the signal
// gets an ordinary aspect.
void applyStopRule(RuleCall& call, SpeedClass& aspect) {
  if (aspect == 0 && !call.stopsHere) aspect = standardDraw(call);
}

void recomputeAllowedSpeed(RuleCall& call) {
  SpeedState& speed = call.speed();
  speed.allowedSpeed = minOfThree(speed.signalSpeed, speed.limitSpeed, speed.lineSpeed);
}

// Replaces the directive by the line behind it, shifted. False when the module
// has no line left: the directive then ends the module and writes nothing.
bool fetchNextLine(RuleCall& call) {
  if (call.context.moduleFile.atEnd()) {
    call.moduleEnded = true;
    if (call.observer != nullptr) call.observer->moduleEnded(call.number);
    return false;
  }
  readRouteLine(call.line, call.context.moduleFile);
  shiftPosition(call.context, call.line);
  const LineNumber directive = std::exchange(call.number, call.context.moduleFile.lineNumber());
  if (call.observer != nullptr) call.observer->lineFetched(directive, call.number, call.line);
  return true;
}

// The fields that the last setter could not reach, and the class it showed,
// for the observer.
void shown(RuleCall& call, SpeedClass aspect) {
  if (call.observer != nullptr) {
    call.observer->lineShown(call.number, aspect, call.notReached);
  }
  call.notReached = 0;
}

void markForSpeedRecord(RuleCall& call) {
  call.speedRecordPending = true;
  // As fieldAt gives them, from one count of the line's fields.
  const int fields = fieldsUpTo(call.line, 5);
  call.recordCarriesSpeed = fields >= 3;
  if (call.context.routeFile == nullptr) return;  // the fields saved are only written
  const auto saved = [&](int k) -> const FieldText& {
    return k <= fields ? call.line.field(k) : kEndMarkerField;
  };
  call.savedPosition = saved(2);
  call.savedField3 = saved(3);
  call.savedField5 = saved(5);
}

void signRecord(RuleCall& call, std::string_view code) {
  if (TextWriter* const route = call.context.routeFile) writeSignRecord(call.line, code, *route);
}

// The sign that warns of a signal showing 10 or 6.
void announceSignal(RuleCall& call) {
  for (const AspectRecord& record : kAspectRecords) {
    if (call.nextAspect == record.shown) signRecord(call, record.code);
  }
}

// setSemAspect, told to the observer when the line is a main signal.
void showMainSignal(RuleCall& call, SemMode mode, SpeedClass givenClass) {
  const bool mainSignal = call.line.field(1) == kMainSignalKeyword;
  setSemAspect(call.line, mode, givenClass, call.nextAspect, call.run(), &call.notReached);
  if (mainSignal) shown(call, call.speed().signalSpeed);
}

void semRule(RuleCall& call) {
  announceSignal(call);
  showMainSignal(call, SemMode::drawNext, 0);
  markForSpeedRecord(call);
}

void showDistantSignal(RuleCall& call) {
  setSpAspect(call.line, call.nextAspect, &call.notReached);
  shown(call, call.nextAspect);
  signRecord(call, kDistantSignalRecord);
  markForSpeedRecord(call);
}

void spRule(RuleCall& call) { showDistantSignal(call); }

// "//*sp" and "//*os" may set the announced aspect before the signal behind them.
bool takeAnnouncedAspect(RuleCall& call) {
  if (hasValue(call.line)) call.nextAspect = classOf(call.line.field(2));
  applyStopRule(call, call.nextAspect);
  return fetchNextLine(call);
}

void spDirective(RuleCall& call) {
  if (takeAnnouncedAspect(call)) showDistantSignal(call);
}

void sblDirective(RuleCall& call) {
  call.speed().signalSpeed = kFullSpeed;
  recomputeAllowedSpeed(call);
  SpeedClass aspect = hasValue(call.line) ? classOf(call.line.field(2)) : standardDraw(call);
  if (!fetchNextLine(call)) return;
  applyStopRule(call, aspect);
  if (aspect >= 1 && aspect <= 10) signRecord(call, kBlockSignalRecord);
  setSblAspect(call.line, aspect, &call.notReached);
  shown(call, aspect);
  call.nextAspect = aspect;
  markForSpeedRecord(call);
}

void showRepeater(RuleCall& call) {
  setOsAspect(call.line, call.nextAspect, &call.notReached);
  shown(call, call.nextAspect);
  markForSpeedRecord(call);
}

void osRule(RuleCall& call) { showRepeater(call); }

void osDirective(RuleCall& call) {
  if (takeAnnouncedAspect(call)) showRepeater(call);
}

void showLineSpeed(RuleCall& call) {
  chooseLineSpeedSign(call.line, call.speed().lineSpeed, call.source(), &call.notReached);
  shown(call, call.speed().lineSpeed);
  recomputeAllowedSpeed(call);
  markForSpeedRecord(call);
}

void szlRule(RuleCall& call) { showLineSpeed(call); }

void szlDirective(RuleCall& call) {
  if (fetchNextLine(call)) showLineSpeed(call);
}

// The limit an opening "'z_p" line sets.
SpeedClass zoneLimit(RuleCall& call) {
  const FieldText& field5 = fieldAt(call.line, 5);
  std::int32_t tenth = 0;
  if (!zoneLimitOf(field5.view(), tenth)) {
    throw RunTimeStop{
        kSpeedOverflow, kSpeedValuePlace,
        tr("%s: speed \"%s\" is too large", call.context.moduleFile.name(), field5.str())};
  }
  return static_cast<SpeedClass>(tenth);
}

void zoneRule(RuleCall& call) {
  SpeedState& speed = call.speed();
  SpeedClass shownClass;
  bool fromLine = false;
  if (call.run().limitZoneOpen) {
    speed.allowedSpeed = minOfThree(speed.signalSpeed, speed.lineSpeed, speed.signalSpeed);
    shownClass = speed.allowedSpeed;
    speed.limitSpeed = kFullSpeed;
  } else {
    fromLine = speed.limitSpeed == kFullSpeed;
    if (fromLine) {
      speed.limitSpeed = zoneLimit(call);
      speed.allowedSpeed = minOfThree(speed.lineSpeed, speed.signalSpeed, speed.limitSpeed);
    }
    shownClass = minOfThree(speed.limitSpeed, speed.signalSpeed, speed.lineSpeed);
  }
  RouteLine& line = call.line;
  buildSpeedRecord(line, shownClass, line.field(2), line.field(3), line.field(4));
  RouteSummary& summary = call.run().summary;
  countSpeedRecord(summary, shownClass);
  if (!call.run().limitZoneOpen) ++summary.limitZones;
  if (call.observer != nullptr)
    call.observer->zoneLine(call.number, !call.run().limitZoneOpen, fromLine);
  call.run().limitZoneOpen = !call.run().limitZoneOpen;
}

void stopOnlyRule(RuleCall& call) {
  if (call.stopsHere) return;
  call.line.field(1) = commentedKeyword(call.line.field(1).view());
}

// Drops the lines of a block up to its "//**" line, which stays the current line.
void skipToBlockEnd(RuleCall& call) {
  TextReader& module = call.context.moduleFile;
  do {
    readRouteLine(call.line, module);
  } while (!(call.line.field(1) == kBlockEnd) && !module.atEnd());
  const LineNumber block = std::exchange(call.number, module.lineNumber());
  if (call.observer != nullptr) call.observer->chanceBlock(block, false, call.number);
  // An unclosed block runs to the end of the module and takes everything with it.
  if (!(call.line.field(1) == kBlockEnd)) {
    call.moduleEnded = true;
    if (call.observer != nullptr) call.observer->moduleEnded(block);
  }
}

void chanceBlock(RuleCall& call) {
  const auto percent = static_cast<std::uint8_t>(integerValue(call.line.field(2).view()));
  const bool kept = chancePercent(call.source(), percent);
  ++(kept ? call.run().summary.chanceBlocksKept : call.run().summary.chanceBlocksDropped);
  if (kept) {
    if (call.observer != nullptr) call.observer->chanceBlock(call.number, true, 0);
  } else {
    skipToBlockEnd(call);
  }
}

void spsemDirective(RuleCall& call) {
  SpeedClass announced = classOf(call.line.field(2));
  applyStopRule(call, announced);
  if (!fetchNextLine(call)) return;
  announceSignal(call);
  showMainSignal(call, SemMode::givenNext, announced);
  markForSpeedRecord(call);
}

void showShunting(RuleCall& call) {
  setSzAspect(call.line, &call.notReached);
  shown(call, 4);
  signRecord(call, kSubstituteSignalRecord);
  call.nextAspect = standardDraw(call);
  call.speed().signalSpeed = 4;
  markForSpeedRecord(call);
}

void szRule(RuleCall& call) { showShunting(call); }

void szDirective(RuleCall& call) {
  if (fetchNextLine(call)) showShunting(call);
}

// Writes the limit sign behind the directive before the directive itself.
void limitSign(RuleCall& call, LimitSignKind kind) {
  TextReader& module = call.context.moduleFile;
  RuleObserver* const observer = call.observer;
  if (module.atEnd()) {
    if (observer != nullptr) observer->moduleEnded(call.number);
    return;
  }
  RouteLine& sign = call.context.signBehind;
  readRouteLine(sign, module);
  call.speed().limitSpeed = chooseLimitSign(sign, kind, call.source(), &call.notReached);
  shiftForRoute(call.context, sign);
  const LineNumber number = module.lineNumber();
  if (observer != nullptr) {
    observer->lineFetched(call.number, number, sign);
    observer->lineShown(number, call.speed().limitSpeed, call.notReached);
  }
  call.notReached = 0;
  if (TextWriter* const route = call.context.routeFile) writeRouteLine(sign, *route);
  // Told once it is written, as every line taken is.
  if (observer != nullptr) observer->lineTaken(number, sign);
}

void limDirective(RuleCall& call) { limitSign(call, LimitSignKind::limKind); }
void robDirective(RuleCall& call) { limitSign(call, LimitSignKind::robKind); }

struct LineRule {
  std::string_view keyword;
  void (*apply)(RuleCall&);
};

// The rules in the order of kKeywordRules.
constexpr LineRule kLineRules[] = {
    {kMainSignalKeyword, semRule},
    {"'sp", spRule},
    {"//*sp", spDirective},
    {"//*sbl", sblDirective},
    {"'os", osRule},
    {"//*os", osDirective},
    {"'szl", szlRule},
    {"//*szl", szlDirective},
    {kSpeedRecordKeyword, zoneRule},
    {kStopKeyword, stopOnlyRule},
    {"//%", chanceBlock},
    {"//*spsem", spsemDirective},
    {"'sz", szRule},
    {"//*sz", szDirective},
    {"//*lim", limDirective},
    {"//*rob", robDirective},
};

static_assert(std::size(kLineRules) == std::size(kKeywordRules));
static_assert(
    [] {
      for (std::size_t i = 0; i < std::size(kLineRules); ++i) {
        if (kLineRules[i].keyword != kKeywordRules[i].keyword) return false;
      }
      return true;
    }(),
    "the rules stand in the order of the keyword table");

// A keyword of at most eight characters as one number, first character in the
// lowest byte, with its length: each test of the table is then one comparison,
// where comparing texts took most of the time of a line that no rule knows.
struct PackedKeyword {
  std::uint64_t chars = 0;
  std::size_t size = 0;
  friend bool operator==(const PackedKeyword&, const PackedKeyword&) = default;
};

// A text of more than eight characters keeps its length, so it equals no keyword.
constexpr PackedKeyword packKeyword(std::string_view text) {
  PackedKeyword packed{0, text.size()};
  for (std::size_t i = 0; i < text.size() && i < 8; ++i) {
    packed.chars |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
  }
  return packed;
}

static_assert(std::all_of(std::begin(kLineRules), std::end(kLineRules),
                          [](const LineRule& rule) { return rule.keyword.size() <= 8; }),
              "every keyword packs into one number");

constexpr auto kPackedKeywords = [] {
  std::array<PackedKeyword, std::size(kLineRules)> packed{};
  for (std::size_t i = 0; i < packed.size(); ++i) packed[i] = packKeyword(kLineRules[i].keyword);
  return packed;
}();

// The keywords of the rules in a table of slots, each at the slot that a
// multiplicative hash of its packed characters gives, so that whether a line
// has a rule at all costs one look instead of a test of every keyword: most
// lines have none. The multiplier is searched for at compile time, for one
// that gives every keyword a slot of its own.
struct KeywordSlots {
  static constexpr int kSlotBits = 6;
  // No text packs to characters without a length: a text of more than eight
  // characters packs to none with its length, so it must not meet a free slot.
  static constexpr PackedKeyword kFree{~std::uint64_t{0}, 0};
  std::uint64_t multiplier = 0;
  std::array<PackedKeyword, std::size_t{1} << kSlotBits> slots{};
  std::array<std::uint8_t, std::size_t{1} << kSlotBits> rules{};  // the index of each slot's rule

  constexpr std::size_t slotOf(const PackedKeyword& packed) const {
    return static_cast<std::size_t>((packed.chars * multiplier) >> (64 - kSlotBits));
  }
};

constexpr KeywordSlots kKeywordSlots = [] {
  // Odd multipliers far apart from each other (a Weyl sequence), since two
  // close ones hash short keywords alike.
  for (std::uint64_t step = 1;; ++step) {
    KeywordSlots table{(step * 0x9e3779b97f4a7c15) | 1};
    table.slots.fill(KeywordSlots::kFree);
    bool apart = true;
    for (std::size_t i = 0; i < kPackedKeywords.size(); ++i) {
      const std::size_t slot = table.slotOf(kPackedKeywords[i]);
      apart = apart && table.slots[slot] == KeywordSlots::kFree;
      table.slots[slot] = kPackedKeywords[i];
      table.rules[slot] = static_cast<std::uint8_t>(i);
    }
    if (apart) return table;
  }
}();

// The packed form of a keyword read from a line, from one 8-byte load: as
// packKeyword gives it. REQUIRES: 8 readable bytes at `text.data()`, which a
// field of a line that readLineView gave and a FieldText both have.
PackedKeyword packLoaded(std::string_view text) {
  if (text.size() > 8) return {0, text.size()};
  std::uint64_t chars;
  std::memcpy(&chars, text.data(), sizeof chars);
  static_assert(std::endian::native == std::endian::little,
                "the first character in the lowest byte");
  const std::uint64_t kept =
      text.size() == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * text.size())) - 1;
  return {chars & kept, text.size()};
}

// The index in kLineRules of the rule that takes lines of `keyword`, or
// kNoRule for none: one look, where most lines have no rule.
std::size_t ruleIndexOf(const PackedKeyword& keyword) {
  const std::size_t slot = kKeywordSlots.slotOf(keyword);
  if (!(kKeywordSlots.slots[slot] == keyword)) return kNoRule;
  return kKeywordSlots.rules[slot];
}

// Lines whose keyword begins with "/" keep field 2 as it is.
bool shiftsPosition(std::string_view keyword) { return !keyword.empty() && keyword[0] != '/'; }

// Stores the module's `position` as field 2 of `line`, moved to the route's
// count of positions and made in place. `position` may be field 2 itself.
// REQUIRES: 8 readable bytes at position.data().
void storeShifted(const ModuleContext& context, RouteLine& line, std::string_view position) {
  line.field(2).assignMade([&](char* out) { return context.shift.write(position, out); });
}

}  // namespace

std::size_t ruleOfKeyword(std::string_view keyword) { return ruleIndexOf(packLoaded(keyword)); }

bool zoneLimitOf(std::string_view field5, std::int32_t& tenth) {
  // Nearly every limit is a few plain digits, whose real value is exact and
  // whose tenth cut toward zero is the whole-number tenth.
  if (!field5.empty() && field5.size() <= 9 &&
      std::all_of(field5.begin(), field5.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    tenth = integerValue(field5) / 10;
    return true;
  }
  const double value = std::trunc(realValue(field5) / 10.0);
  if (!(value > -2147483649.0 && value < 2147483648.0)) return false;
  tenth = static_cast<std::int32_t>(value);
  return true;
}

void shiftPosition(const ModuleContext& context, RouteLine& line) {
  // Only the first two entries tell whether there is a field 2; this runs for
  // nearly every line, so the rest of the line is not counted.
  if (line.field(1) == EndMarker || line.field(2) == EndMarker) return;
  storeShifted(context, line, line.field(2).view());
}

namespace {

// Runs the rule of `rule` (or none, for kNoRule) on the call's line, and then
// the rule of each keyword that the line is fetched or rewritten to. The
// keywords are tested in the table's order, each against field 1 as it stands
// at its turn: the only rule that can match is the one of the current keyword,
// and it is run when its turn is still to come.
void runRules(RuleCall& call, std::size_t rule) {
  for (std::size_t next = 0; rule != kNoRule && rule >= next;
       rule = ruleIndexOf(packLoaded(call.line.field(1).view()))) {
    if (next > 0 && call.observer != nullptr)
      call.observer->laterRuleRuns(call.number, rule, call.line);
    kLineRules[rule].apply(call);
    if (call.moduleEnded) return;
    next = rule + 1;  // the rule may have fetched or rewritten the line
  }
}

// Writes the call's line as its rules left it, and the speed record that a
// rule marked it for.
void takeLine(RuleCall& call) {
  ModuleContext& context = call.context;
  TextWriter* const route = context.routeFile;
  if (route != nullptr) writeRouteLine(call.line, *route);
  if (call.observer != nullptr) call.observer->lineTaken(call.number, call.line);
  if (call.speedRecordPending) {
    const SpeedState& speed = context.run.speed;
    const SpeedClass shown = minOfThree(speed.limitSpeed, speed.lineSpeed, speed.signalSpeed);
    if (route != nullptr) {
      writeSpeedRecord(shown, call.savedPosition, call.savedField3, call.savedField5, *route);
    }
    if (call.recordCarriesSpeed) countSpeedRecord(context.run.summary, shown);
  }
}

// applyLineRules for a line whose position is shifted already, and whose
// keyword is that of `rule` (or kNoRule).
void runLineRules(ModuleContext& context, RouteLine& line, SpeedClass& nextAspect, bool stopsHere,
                  std::size_t rule) {
  RuleCall call(context, line, nextAspect, stopsHere);
  if (call.observer != nullptr) call.observer->callBegins(call.number, rule, line);
  runRules(call, rule);
  if (!call.moduleEnded) takeLine(call);
  if (call.observer != nullptr) call.observer->callEnds(call.number, !call.moduleEnded);
}

// keywordOf for a line whose first field is not within its first 16 bytes:
// taken from the fields as they are split.
std::string_view splitKeywordOf(std::string_view text) {
  LineFields fields(text);
  std::string_view keyword;
  fields.next(keyword);
  return keyword.substr(0, FieldText::kCapacity);
}

// The keyword of a module line: its first field as readRouteLine splits it,
// cut to 15 characters. REQUIRES: what LineFields requires of `text`.
inline std::string_view keywordOf(std::string_view text) {
  // Nearly every keyword begins the line and ends within its first 16 bytes,
  // at a separator, an "@" or the CR behind the line: found here, inline in
  // every decision of a line.
  const char* const start = text.data();
  if (!detail::isSeparator(*start)) {
    const std::uint32_t ends = detail::findByte(start, '\t') | detail::findByte(start, ' ') |
                               detail::findByte(start, '@') | detail::findByte(start, '\r');
    if (ends != 0) return {start, static_cast<std::size_t>(std::countr_zero(ends))};
  }
  return splitKeywordOf(text);
}

// copyModuleLine for a plain line whose keyword no rule has: it goes from the
// module's text to the route's buffer with no RouteLine between them.
void copyPlainUnruledLine(const ModuleContext& context, const PlainLine& plain, TextWriter& route) {
  LineFormatter out(route);
  out.keyword(plain);
  int fieldsWritten = 1;
  if (shiftsPosition(plain.keyword()) && plain.hasPosition()) {
    out.position(context.shift, plain.position());
    fieldsWritten = 2;
  }
  out.fields(plain, plain.restAfter(fieldsWritten));
  out.finish();
}

// copyModuleLine for a line that is not plain and whose keyword no rule has:
// it is taken apart field by field.
void copyGeneralUnruledLine(const ModuleContext& context, std::string_view text,
                            TextWriter& route) {
  LineFormatter out(route);
  LineFields fields(text);
  std::string_view keyword;
  fields.next(keyword);
  keyword = keyword.substr(0, FieldText::kCapacity);
  out.field(keyword);
  std::string_view position;
  if (shiftsPosition(keyword) && fields.next(position)) {
    out.position(context.shift, position.substr(0, FieldText::kCapacity));
  }
  out.fields(fields, kMaxFields - (shiftsPosition(keyword) ? 2 : 1));
  out.finish();
}

}  // namespace

bool lineHasARule(std::string_view text) {
  return ruleIndexOf(packLoaded(keywordOf(text))) != kNoRule;
}

void copyModuleLine(ModuleContext& context, std::string_view text, RouteLine& line,
                    SpeedClass& nextAspect) {
  if (context.observer != nullptr && context.routeFile != nullptr) {
    // An observed copy takes every line the general way, where the observer
    // is told; an observed decision passes over the lines no rule takes.
    splitRouteLine(line, text);
    applyLineRules(context, line, nextAspect, context.stopsHere);
    return;
  }
  // A copy scans every line for its separators and finds the keyword there;
  // a decision looks at the keyword alone, and scans only the lines that a
  // rule takes. Most lines have no rule.
  PlainLine plain;
  bool isPlain = false;
  std::size_t rule = kNoRule;
  if (TextWriter* const route = context.routeFile) {
    isPlain = plain.take(text);
    rule = ruleIndexOf(packLoaded(isPlain ? plain.keyword() : keywordOf(text)));
    if (rule == kNoRule) {
      if (isPlain) return copyPlainUnruledLine(context, plain, *route);
      return copyGeneralUnruledLine(context, text, *route);
    }
  } else {
    rule = ruleIndexOf(packLoaded(keywordOf(text)));
    if (rule == kNoRule) return;
    isPlain = plain.take(text);
  }
  if (!isPlain) {
    splitRouteLine(line, text);
    applyLineRules(context, line, nextAspect, context.stopsHere);
    return;
  }
  plain.splitInto(line);
  // The position as shiftPosition would make it, from the digits read at once.
  if (shiftsPosition(plain.keyword()) && plain.hasPosition() && context.routeFile != nullptr) {
    storeShifted(context, line, plain.position());
  }
  runLineRules(context, line, nextAspect, context.stopsHere, rule);
}

void applyLineRules(ModuleContext& context, RouteLine& line, SpeedClass& nextAspect,
                    bool stopsHere) {
  if (shiftsPosition(line.field(1).view())) shiftForRoute(context, line);
  runLineRules(context, line, nextAspect, stopsHere, ruleIndexOf(packLoaded(line.field(1).view())));
}

}  // namespace trakmer

#include "testing/claim_replay.h"

#include <algorithm>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <utility>

#include "check/compiler_style.h"
#include "check/rule_walks.h"
#include "console/console.h"
#include "modules/line_rules.h"
#include "modules/module_copier.h"
#include "rules/random.h"

namespace trakmer {

namespace {

// What one copy did with one line.
struct LineInCopy {
  std::size_t firstRule = kNoRule;  // the first rule of a call that began with it
  LineNumber fetchedBy = 0;
  std::set<std::size_t> laterRules;
  std::optional<SpeedClass> shown;
  FieldMask notReached = 0;
  std::optional<RouteLine> taken;  // as it went into the route
  bool endsModule = false;
  std::optional<bool> kept;
  LineNumber dropEnd = 0;      // where a drop of its block ended
  std::optional<bool> opens;   // of its zone line
  bool limitFromLine = false;  // it opened a zone with the limit of its own field 5
};

// One copy of the module, as the rules told it.
struct Copy {
  std::map<LineNumber, LineInCopy> lines;
  LineNumber stoppedAt = 0;  // the line where the run stopped with 207, or 0
  bool zoneOpenAtEnd = false;
  LineNumber lastOpened = 0;
  // Where the zone was open at the end: whether the zone line of a module
  // copied next opened a zone.
  bool nextZoneLineOpens = false;
};

class Recorder final : public RuleObserver {
 public:
  Recorder(Copy& copy, WalkSource* walk) : copy_(copy), walk_(walk) {}
  LineNumber lastRuleLine = 0;

  void callBegins(LineNumber number, std::size_t rule, const RouteLine&) override {
    copy_.lines[number].firstRule = rule;
    if (rule != kNoRule) ruleRuns(number, rule);
  }
  void laterRuleRuns(LineNumber number, std::size_t rule, const RouteLine&) override {
    copy_.lines[number].laterRules.insert(rule);
    ruleRuns(number, rule);
  }
  void lineFetched(LineNumber directive, LineNumber number, const RouteLine&) override {
    copy_.lines[number].fetchedBy = directive;
  }
  void lineShown(LineNumber number, SpeedClass shown, FieldMask notReached) override {
    LineInCopy& line = copy_.lines[number];
    line.shown = shown;
    line.notReached |= notReached;
  }
  void zoneLine(LineNumber number, bool opens, bool fromLine) override {
    copy_.lines[number].opens = opens;
    copy_.lines[number].limitFromLine = copy_.lines[number].limitFromLine || fromLine;
    if (opens) copy_.lastOpened = number;
  }
  void chanceBlock(LineNumber number, bool kept, LineNumber blockEnd) override {
    copy_.lines[number].kept = kept;
    copy_.lines[number].dropEnd = blockEnd;
  }
  void moduleEnded(LineNumber number) override { copy_.lines[number].endsModule = true; }
  void lineTaken(LineNumber number, const RouteLine& line) override {
    copy_.lines[number].taken = line;
  }

 private:
  void ruleRuns(LineNumber number, std::size_t rule) {
    if (walk_ != nullptr) walk_->ruleRuns(rule);
    lastRuleLine = number;
  }
  Copy& copy_;
  WalkSource* walk_;  // the source of a copy with the draws of a walk of the check
};

// A module of one zone line, copied after a module that left a zone open, to
// see what its zone line does.
const std::string kZoneProbe = "//*dlugosc\t1\r\n//*stac\t0\r\n'z_p\t0\t1\t0\t60\r\n";

// What the zone line of kZoneProbe does when copied with `run`: opens a zone or closes one.
bool probeOpensZone(RunState& run, TextWriter& writer) {
  struct ZoneProbe final : RuleObserver {
    bool opens = false;
    void zoneLine(LineNumber, bool zoneOpens, bool) override { opens = zoneOpens; }
  } probe;
  TextReader file = TextReader::fromString(kZoneProbe, "probe.dat");
  std::uint32_t distance = 0;
  observeModule(file, &writer, distance, run, probe);
  return probe.opens;
}

Copy copyOnce(const std::string& module, RandomSource& source, TrainKind train,
              WalkSource* walk = nullptr) {
  Copy copy;
  Recorder recorder(copy, walk);
  RunState run(source);
  run.trainKind = train;
  std::string route;
  TextWriter writer(&route);
  TextReader file = TextReader::fromString(module, "m.dat");
  std::uint32_t distance = 0;
  try {
    observeModule(file, &writer, distance, run, recorder);
  } catch (const RunTimeStop& stop) {
    if (stop.code != kSpeedOverflow) throw;
    copy.stoppedAt = recorder.lastRuleLine;
    return copy;
  }
  copy.zoneOpenAtEnd = run.limitZoneOpen;
  if (copy.zoneOpenAtEnd) copy.nextZoneLineOpens = probeOpensZone(run, writer);
  return copy;
}

std::vector<Copy> copiesOf(const std::string& module, int seeds) {
  std::vector<Copy> copies;
  for (const TrainKind train : {TrainKind::stopping, TrainKind::fast}) {
    for (const WalkDraws& draws : walkDraws()) {
      WalkSource source(draws);
      copies.push_back(copyOnce(module, source, train, &source));
    }
    for (int seed = 1; seed <= seeds; ++seed) {
      XoshiroRandom source(static_cast<std::uint64_t>(seed), Reseeding::keepSequence);
      copies.push_back(copyOnce(module, source, train));
    }
  }
  return copies;
}

// The module's line `number` as the reader reads it, its position shifted as
// the rules shift a line of its own at the route's start.
RouteLine copiedAsItIs(const std::string& module, LineNumber number) {
  TextReader file = TextReader::fromString(module, "m.dat");
  RouteLine line;
  while (file.lineNumber() < number && !file.atEnd()) readRouteLine(line, file);
  std::string route;
  TextWriter nowhere(&route);
  ConstantRandom noDraws(0);
  RunState unused(noDraws);
  ModuleContext context(file, nowhere, unused, 0);
  if (!line.field(1).empty() && line.field(1).front() != '/') shiftPosition(context, line);
  return line;
}

// The first line after `line` whose keyword is "//**", or 0.
int firstBlockEndAfter(const std::string& module, LineNumber line) {
  TextReader file = TextReader::fromString(module, "m.dat");
  RouteLine read;
  while (!file.atEnd()) {
    readRouteLine(read, file);
    if (file.lineNumber() > line && read.field(1) == kBlockEnd) return file.lineNumber();
  }
  return 0;
}

bool sameLine(const RouteLine& a, const RouteLine& b) {
  return routeLineText(a) == routeLineText(b);
}

// Why a claim does not hold, or nothing where it holds.
using Why = std::optional<std::string>;

// What the replay of one claim looks at: the claim, the module's bytes and
// its copies.
struct Replay {
  const Claim& claim;
  const std::string& module;
  const std::vector<Copy>& copies;

  // What `copy` did with the claim's line, or nothing where it did not meet it.
  const LineInCopy* lineIn(const Copy& copy) const {
    const auto it = copy.lines.find(claim.line);
    return it == copy.lines.end() ? nullptr : &it->second;
  }
  // True where the claim holds for a line that showed what `line` showed.
  bool holdsWhere(const LineInCopy& line) const {
    return claim.where.none() || (line.shown && claim.where[*line.shown]);
  }
  // True where the directive of claim.from ran in `copy` and found a line below it.
  bool directiveFetched(const Copy& copy) const {
    const auto directive = copy.lines.find(claim.from);
    return directive != copy.lines.end() && directive->second.firstRule != kNoRule &&
           !directive->second.endsModule;
  }
};

// A claim whose situation no copy meets does not hold either.
Why unlessMet(bool met) { return met ? std::nullopt : Why("never met"); }

Why wentInAs(const RouteLine& line) { return "it went in as " + routeLineText(line); }

Why holdsAlways(const Replay&) { return std::nullopt; }

Why nothingCopied(const Replay& replay) {
  for (const Copy& copy : replay.copies) {
    for (const auto& [number, line] : copy.lines) {
      if (line.taken) return "line " + std::to_string(number) + " reached the route";
    }
  }
  return std::nullopt;
}

Why copiedAsItIs(const Replay& replay) {
  const RouteLine expected = copiedAsItIs(replay.module, replay.claim.line);
  bool met = false;
  for (const Copy& copy : replay.copies) {
    const LineInCopy* line = replay.lineIn(copy);
    if (line == nullptr || !line->taken || line->fetchedBy != 0) continue;
    met = true;
    if (line->firstRule != kNoRule) return "a rule took it";
    if (!sameLine(*line->taken, expected)) return wentInAs(*line->taken);
  }
  return unlessMet(met);
}

// takenAsTarget, and takenAs: the line went in with the keyword claimed for
// the class it showed (or for none shown).
Why takenAsTarget(const Replay& replay) {
  const Claim& claim = replay.claim;
  bool met = false;
  for (const Copy& copy : replay.copies) {
    if (!replay.directiveFetched(copy)) continue;
    met = true;
    const LineInCopy* line = replay.lineIn(copy);
    if (line == nullptr || line->fetchedBy != claim.from) return "not fetched";
    if (claim.kind != Claim::Kind::takenAs || !line->taken) continue;
    const auto entry =
        std::find_if(claim.takenAs.begin(), claim.takenAs.end(), [&](const TakenKeyword& taken) {
          return line->shown ? taken.where[*line->shown] : taken.where.none();
        });
    if (entry != claim.takenAs.end() && !(line->taken->field(1) == entry->keyword))
      return wentInAs(*line->taken);
  }
  return unlessMet(met);
}

Why alsoApplies(const Replay& replay) {
  bool met = false;
  for (const Copy& copy : replay.copies) {
    const LineInCopy* line = replay.lineIn(copy);
    if (line == nullptr || !line->taken) continue;
    const bool applied = line->laterRules.count(replay.claim.rule) > 0;
    met = met || applied;
    if (applied != replay.holdsWhere(*line))
      return applied ? "it applied elsewhere as well" : "it did not apply";
  }
  return unlessMet(met);
}

Why fieldsNotWritten(const Replay& replay) {
  bool met = false;
  for (const Copy& copy : replay.copies) {
    const LineInCopy* line = replay.lineIn(copy);
    if (line == nullptr || !line->taken || !line->shown || !replay.holdsWhere(*line)) continue;
    met = true;
    int lowest = 1;
    while (((replay.claim.fields >> lowest) & 1) == 0) ++lowest;
    if (fieldCount(*line->taken) >= lowest) return wentInAs(*line->taken);
  }
  return unlessMet(met);
}

// writesNothing, and writesOnlyItself: the directive found no line below,
// and went into the route itself only where it is a limit sign directive.
Why writesNothing(const Replay& replay) {
  const bool itself = replay.claim.kind == Claim::Kind::writesOnlyItself;
  bool met = false;
  for (const Copy& copy : replay.copies) {
    const LineInCopy* line = replay.lineIn(copy);
    if (line == nullptr || line->firstRule == kNoRule) continue;
    met = true;
    if (!line->endsModule) return "it found a line below";
    if (line->taken.has_value() != itself) return line->taken ? "it went in" : "it did not go in";
  }
  return unlessMet(met);
}

Why restDropped(const Replay& replay) {
  bool met = false;
  for (const Copy& copy : replay.copies) {
    const LineInCopy* line = replay.lineIn(copy);
    if (line == nullptr || line->kept != false) continue;
    met = true;
    for (const auto& [number, later] : copy.lines) {
      if (number > replay.claim.line && number <= replay.claim.to && later.taken)
        return "line " + std::to_string(number) + " went in";
    }
  }
  return unlessMet(met);
}

// Dropped, the block flips no zone before the line where the drop ends;
// kept, it must flip an odd number of times there, so that the zones after
// it go the other way round.
Why zonesShift(const Replay& replay) {
  bool dropped = false;
  bool keptOdd = false;
  for (const Copy& copy : replay.copies) {
    const LineInCopy* line = replay.lineIn(copy);
    if (line == nullptr || !line->kept) continue;
    int flips = 0;
    for (const auto& [number, later] : copy.lines) {
      if (number > replay.claim.line && number < replay.claim.to && later.opens) ++flips;
    }
    if (*line->kept) keptOdd = keptOdd || flips % 2 != 0;
    if (!*line->kept && flips != 0) return "dropped, it still flips zones";
    dropped = dropped || !*line->kept;
  }
  if (dropped && keptOdd) return std::nullopt;
  return "it is not both dropped and kept with an odd number of zone lines";
}

// blockNeverKept, and blockAlwaysKept.
Why blockNeverKept(const Replay& replay) {
  const bool always = replay.claim.kind == Claim::Kind::blockAlwaysKept;
  bool met = false;
  for (const Copy& copy : replay.copies) {
    const LineInCopy* line = replay.lineIn(copy);
    if (line == nullptr || !line->kept) continue;
    met = true;
    if (*line->kept != always) return *line->kept ? "it was kept" : "it was dropped";
  }
  return unlessMet(met);
}

Why nestedBlockEnds(const Replay& replay) {
  // Without a "//**" after it, a drop runs to the module's end.
  const LineNumber at = replay.claim.line;
  const LineNumber end = firstBlockEndAfter(replay.module, at);
  bool met = false;
  for (const Copy& copy : replay.copies) {
    const auto outer = copy.lines.find(replay.claim.from);
    if (outer == copy.lines.end() || outer->second.kept != false) continue;
    met = true;
    const LineNumber dropEnd = outer->second.dropEnd;
    if (end != 0 ? dropEnd != end : dropEnd < at)
      return "the drop ended at line " + std::to_string(dropEnd);
  }
  return unlessMet(met);
}

Why positionIsStart(const Replay& replay) {
  // A line that a directive reads is shifted as any other.
  bool met = false;
  for (const Copy& copy : replay.copies) {
    const LineInCopy* line = replay.lineIn(copy);
    if (line == nullptr || !line->taken) continue;
    met = true;
    if (!(line->taken->field(2) == "0")) return wentInAs(*line->taken);
  }
  return unlessMet(met);
}

Why zoneLeftOpen(const Replay& replay) {
  bool met = false;
  for (const Copy& copy : replay.copies) {
    if (copy.stoppedAt != 0 || !copy.zoneOpenAtEnd || copy.lastOpened != replay.claim.line)
      continue;
    met = true;
    if (copy.nextZoneLineOpens) return "the next module's zone line opened one";
  }
  return met ? std::nullopt : Why("no copy ends with the zone of this line open");
}

// zoneLimitFromLine, and closesZone: some copy met what the zone line did.
Why zoneLimitFromLine(const Replay& replay) {
  const bool closes = replay.claim.kind == Claim::Kind::closesZone;
  for (const Copy& copy : replay.copies) {
    const LineInCopy* line = replay.lineIn(copy);
    if (line == nullptr) continue;
    if (closes ? line->opens == false : line->limitFromLine) return std::nullopt;
  }
  return unlessMet(false);
}

Why stopsRun(const Replay& replay) {
  for (const Copy& copy : replay.copies) {
    if (copy.stoppedAt == replay.claim.line) return std::nullopt;
  }
  return "no copy stops there";
}

// The replay of each kind of claim, in the order of Claim::Kind: why a claim
// of that kind does not hold in the copies.
struct ClaimReplay {
  Claim::Kind kind;
  Why (*contradiction)(const Replay& replay);
};

constexpr ClaimReplay kClaimReplays[] = {
    {Claim::Kind::none, holdsAlways},
    {Claim::Kind::nothingCopied, nothingCopied},
    {Claim::Kind::copiedAsItIs, copiedAsItIs},
    {Claim::Kind::takenAsTarget, takenAsTarget},
    {Claim::Kind::takenAs, takenAsTarget},
    {Claim::Kind::alsoApplies, alsoApplies},
    {Claim::Kind::fieldsNotWritten, fieldsNotWritten},
    {Claim::Kind::writesNothing, writesNothing},
    {Claim::Kind::writesOnlyItself, writesNothing},
    {Claim::Kind::restDropped, restDropped},
    {Claim::Kind::zonesShift, zonesShift},
    {Claim::Kind::zoneLeftOpen, zoneLeftOpen},
    {Claim::Kind::zoneLimitFromLine, zoneLimitFromLine},
    {Claim::Kind::closesZone, zoneLimitFromLine},
    {Claim::Kind::stopsRun, stopsRun},
    {Claim::Kind::blockNeverKept, blockNeverKept},
    {Claim::Kind::blockAlwaysKept, blockNeverKept},
    {Claim::Kind::nestedBlockEnds, nestedBlockEnds},
    {Claim::Kind::positionIsStart, positionIsStart},
};

static_assert(std::size(kClaimReplays) ==
                  static_cast<std::size_t>(Claim::Kind::positionIsStart) + 1,
              "every kind of claim has its replay");
static_assert(
    [] {
      for (std::size_t i = 0; i < std::size(kClaimReplays); ++i) {
        if (static_cast<std::size_t>(kClaimReplays[i].kind) != i) return false;
      }
      return true;
    }(),
    "the replays stand in the order of the kinds");

// Why `claim` does not hold in `copies`, or nothing.
Why contradiction(const Claim& claim, const std::string& module, const std::vector<Copy>& copies) {
  return kClaimReplays[static_cast<std::size_t>(claim.kind)].contradiction({claim, module, copies});
}

}  // namespace

std::vector<std::string> copiesOfModule(const std::string& module, int seeds) {
  std::vector<std::string> routes;
  const auto copy = [&](RandomSource& source, TrainKind train) {
    RunState run(source);
    run.trainKind = train;
    std::string route;
    TextWriter writer(&route);
    TextReader file = TextReader::fromString(module, "m.dat");
    SilentBuffer silence;
    std::ostream console(&silence);
    std::uint32_t distance = 0;
    try {
      copyModule(file, writer, distance, run, console);
    } catch (const RunTimeStop& stop) {
      if (stop.code != kSpeedOverflow) throw;
      route += "stop " + std::to_string(stop.code);
    }
    routes.push_back(std::to_string(distance) + ":" + route);
  };
  for (const TrainKind train : {TrainKind::stopping, TrainKind::fast}) {
    const auto& [draws, count] = kDrawsOfEveryOutcome;
    for (std::size_t i = 0; i < count; ++i) {
      ConstantRandom source(draws[i]);
      copy(source, train);
    }
    for (int seed = 1; seed <= seeds; ++seed) {
      XoshiroRandom source(static_cast<std::uint64_t>(seed), Reseeding::keepSequence);
      copy(source, train);
    }
  }
  return routes;
}

bool leavesZoneOpen(const std::string& module, int seeds) {
  const std::vector<Copy> copies = copiesOf(module, seeds);
  return std::any_of(copies.begin(), copies.end(),
                     [](const Copy& copy) { return copy.stoppedAt == 0 && copy.zoneOpenAtEnd; });
}

bool storesBehindLineEnd(const std::string& module, LineNumber line, int seeds) {
  const std::vector<Copy> copies = copiesOf(module, seeds);
  return std::any_of(copies.begin(), copies.end(), [&](const Copy& copy) {
    const auto it = copy.lines.find(line);
    return it != copy.lines.end() && it->second.notReached != 0;
  });
}

std::vector<std::string> falseClaims(const std::string& module,
                                     const std::vector<ModuleFinding>& findings, int seeds) {
  std::vector<std::string> wrong;
  const std::vector<Copy> copies = copiesOf(module, seeds);
  for (const ModuleFinding& finding : findings) {
    if (const auto why = contradiction(finding.claim, module, copies)) {
      wrong.push_back(compilerStyle(finding.diagnostic) + " [" + *why + "]");
    }
  }
  return wrong;
}

}  // namespace trakmer

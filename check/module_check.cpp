#include "check/module_check.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "check/compiler_style.h"
#include "modules/line_rules.h"
#include "modules/module_copier.h"
#include "modules/records.h"
#include "platform/letter_case.h"

namespace trakmer {

namespace {

// Keywords of the module format that no rule of the table has.
constexpr std::array<std::string_view, 5> kOtherKeywords{"//*dlugosc", "//*stac", "//*stacja",
                                                         kBlockEnd, "'s"};

// The classes that an announced aspect may have; others show no aspect the
// setters know.
constexpr std::array<int, 8> kKnownClasses{0, 1, 3, 4, 6, 9, 10, 11};

const KeywordRule* ruleFor(const FieldText& keyword) {
  for (const KeywordRule& rule : kKeywordRules) {
    if (keyword == rule.keyword) return &rule;
  }
  return nullptr;
}

std::size_t ruleIndex(const KeywordRule& rule) {
  return static_cast<std::size_t>(&rule - std::begin(kKeywordRules));
}

bool isKnownKeyword(const FieldText& keyword) {
  return ruleFor(keyword) != nullptr || std::find(kOtherKeywords.begin(), kOtherKeywords.end(),
                                                  keyword.view()) != kOtherKeywords.end();
}

// True when one character changed, added or left out turns `a` into `b`.
bool oneCharacterApart(std::string_view a, std::string_view b) {
  if (a.size() > b.size()) std::swap(a, b);
  if (b.size() - a.size() > 1) return false;
  std::size_t i = 0;
  while (i < a.size() && a[i] == b[i]) ++i;
  if (a.size() == b.size()) return a.substr(i + 1) == b.substr(i + 1);
  return a.substr(i) == b.substr(i + 1);
}

// Every keyword of the module format: those of the rules, then the others.
constexpr auto kAllKeywords = [] {
  std::array<std::string_view, std::size(kKeywordRules) + kOtherKeywords.size()> all{};
  std::size_t i = 0;
  for (const KeywordRule& rule : kKeywordRules) all[i++] = rule.keyword;
  for (std::string_view other : kOtherKeywords) all[i++] = other;
  return all;
}();

// The known keyword that `keyword` looks like a typo of, if any.
std::optional<std::string_view> likelyTypo(const FieldText& keyword, bool& onlyCase) {
  const std::string_view text = keyword.view();
  // Only texts that look like keywords: comments are "//" and free text.
  if (!(text.starts_with("'") || text.starts_with("//*") || text.starts_with("//%"))) return {};
  for (std::string_view candidate : kAllKeywords) {
    if (sameIgnoringCase(text, candidate)) {
      onlyCase = true;
      return candidate;
    }
  }
  // Short keywords of the simulator's own ("'s", "'x") lie one character from ours.
  if (text.size() < 4) return {};
  for (std::string_view candidate : kAllKeywords) {
    if (oneCharacterApart(text, candidate)) {
      onlyCase = false;
      return candidate;
    }
  }
  return {};
}

// What a directive's line below stands for: the directive's name without
// " directive" ("distant signal" for "distant signal directive").
std::string targetName(const KeywordRule& directive) {
  std::string_view name = directive.name;
  if (name.ends_with(" directive")) name.remove_suffix(10);
  return std::string(name);
}

// A directive whose line below is still to come.
struct PendingLine {
  const KeywordRule* rule;
  int line;
};

// What one walk through the body of a module keeps between lines.
class ModuleWalk {
 public:
  ModuleWalk(const std::string& file, DiagnosticSink& diagnostics)
      : file_(file), diagnostics_(diagnostics) {}

  void line(const RouteLine& line, const LineCuts& cuts, int number);
  void end(int lastLine);

 private:
  void report(int line, Severity severity, std::string text) {
    diagnostics_.report({file_, line, severity, std::move(text)});
  }
  void cutsOf(const LineCuts& cuts, int number);
  void target(const RouteLine& line, int number);
  void keyword(const KeywordRule& rule, const RouteLine& line, int number);
  void fieldsFor(const KeywordRule& rule, const RouteLine& line, int number, std::string_view as);
  void announcedClass(const KeywordRule& rule, const RouteLine& line, int number);
  void zoneSpeed(const RouteLine& line, int number);
  void chance(const RouteLine& line, int number);
  void blockEnd(int number);
  void position(const RouteLine& line, int number);
  void typo(const FieldText& keyword, int number);

  const std::string& file_;
  DiagnosticSink& diagnostics_;
  // The last few keywords found to be no typo: nearly every line repeats one
  // of them, and comparing a text with every keyword is the walk's dearest step.
  std::array<FieldText, 4> noTypos_{};
  std::size_t nextNoTypo_ = 0;
  std::optional<PendingLine> pending_;
  int blockLine_ = 0;  // the open "//%" line
  int zoneLines_ = 0;  // outside blocks
  int lastZoneLine_ = 0;
  int blockZoneLines_ = 0;
};

void ModuleWalk::line(const RouteLine& line, const LineCuts& cuts, int number) {
  cutsOf(cuts, number);
  if (pending_) return target(line, number);
  const FieldText& first = line.field(1);
  if (const KeywordRule* rule = ruleFor(first)) {
    keyword(*rule, line, number);
  } else if (first == kBlockEnd) {
    blockEnd(number);
  } else if (!isKnownKeyword(first)) {
    typo(first, number);
  }
  if (!first.empty() && first.front() != '/') position(line, number);
}

void ModuleWalk::cutsOf(const LineCuts& cuts, int number) {
  if (cuts.lineCut) {
    report(number, Severity::warning,
           "line longer than 255 characters: the characters after the 255th are dropped");
  }
  if (cuts.fieldsCut > 0) {
    report(number, Severity::warning,
           plural(cuts.fieldsCut, "field is", "fields are") +
               " longer than 15 characters: each keeps its first 15");
  }
  if (cuts.fieldsDropped > 0) {
    report(number, Severity::warning,
           "more than 40 fields: the " + plural(cuts.fieldsDropped, "field", "fields") +
               " after the 40th " + (cuts.fieldsDropped == 1 ? "is" : "are") + " dropped");
  }
}

// The line below a directive, which its rule takes as its signal or sign.
void ModuleWalk::target(const RouteLine& line, int number) {
  const PendingLine directive = *std::exchange(pending_, std::nullopt);
  const FieldText& first = line.field(1);
  const std::string as = "the " + targetName(*directive.rule);
  if (fieldCount(line) == 1 && first.empty()) {
    report(number, Severity::warning,
           "empty line below " + std::string(directive.rule->keyword) + " (line " +
               std::to_string(directive.line) + "): its rule takes it as " + as);
    return;
  }
  if (first.front() == '/') {
    report(number, Severity::warning,
           quoted(first.view()) + " below " + std::string(directive.rule->keyword) + " (line " +
               std::to_string(directive.line) + ") is taken as " + as +
               ": a comment or directive cannot be one");
    return;
  }
  if (const KeywordRule* own = ruleFor(first);
      own != nullptr && ruleIndex(*own) > ruleIndex(*directive.rule)) {
    report(number, Severity::warning,
           quoted(first.view()) + " below " + std::string(directive.rule->keyword) +
               ": after the directive's rule, the " + std::string(own->name) +
               " rule applies to this line as well");
  }
  fieldsFor(*directive.rule, line, number, as);
  position(line, number);
}

void ModuleWalk::fieldsFor(const KeywordRule& rule, const RouteLine& line, int number,
                           std::string_view as) {
  const int fields = fieldCount(line);
  if (fields >= rule.fieldsNeeded) return;
  report(number, Severity::warning,
         "line of " + plural(fields, "field", "fields") + " taken as " + std::string(as) +
             ": its rule fills fields up to " + std::to_string(rule.fieldsNeeded) +
             " and cannot reach those the line lacks");
  report(number, Severity::note,
         "give the line " + std::to_string(rule.fieldsNeeded) +
             " fields, with placeholders such as 0 for those the rule fills");
}

void ModuleWalk::keyword(const KeywordRule& rule, const RouteLine& line, int number) {
  switch (rule.kind) {
    case RuleKind::signal:
      fieldsFor(rule, line, number, "a " + std::string(rule.name));
      break;
    case RuleKind::fetching:
    case RuleKind::limitSign:
      if (rule.takesClass) announcedClass(rule, line, number);
      pending_ = PendingLine{&rule, number};
      break;
    case RuleKind::zone:
      zoneSpeed(line, number);
      if (blockLine_ > 0) {
        ++blockZoneLines_;
      } else {
        ++zoneLines_;
        lastZoneLine_ = number;
      }
      break;
    case RuleKind::chanceBlock:
      chance(line, number);
      break;
    case RuleKind::stopOnly:
      break;
  }
}

void ModuleWalk::announcedClass(const KeywordRule& rule, const RouteLine& line, int number) {
  const FieldText& value = line.field(2);
  if (value == EndMarker) return;  // none: an aspect is drawn or taken as it stands
  std::int32_t number32 = 0;
  if (!parseWholeNumber(value.view(), number32)) {
    report(number, Severity::warning,
           std::string(rule.keyword) + " value " + quoted(value.view()) +
               " is no whole number: it counts as 0, a stop");
    return;
  }
  const auto speed = static_cast<SpeedClass>(number32);
  if (std::find(kKnownClasses.begin(), kKnownClasses.end(), speed) != kKnownClasses.end()) {
    if (speed != number32) {
      report(number, Severity::warning,
             std::string(rule.keyword) + " value " + quoted(value.view()) +
                 " is kept in 8 bits: it counts as " + std::to_string(speed));
    }
    return;
  }
  report(number, Severity::warning,
         std::string(rule.keyword) + " value " + quoted(value.view()) +
             " is no class that a signal shows (0, 1, 3, 4, 6, 9, 10 or 11)" +
             (speed != number32 ? "; kept in 8 bits it is " + std::to_string(speed) : ""));
}

void ModuleWalk::zoneSpeed(const RouteLine& line, int number) {
  const FieldText& field5 = fieldAt(line, 5);
  if (field5 == EndMarker) return;
  std::int32_t tenth = 0;
  if (!zoneLimitOf(field5.view(), tenth)) {
    report(number, Severity::error,
           "speed " + quoted(field5.view()) +
               " in field 5 is too large: the run stops with code 207 where this line opens a "
               "limit zone");
    return;
  }
  if (tenth >= 0 && tenth <= 255) return;
  const auto kept = static_cast<SpeedClass>(tenth);
  report(number, Severity::warning,
         "speed " + quoted(field5.view()) + " in field 5 gives a limit of " +
             speedText(kept).str() +
             " km/h where this line opens a zone: its tenth is kept in 8 bits");
}

void ModuleWalk::chance(const RouteLine& line, int number) {
  if (blockLine_ > 0) {
    report(number, Severity::warning,
           "//% inside the block of line " + std::to_string(blockLine_) +
               ": blocks do not nest, and the first //** ends both");
  } else {
    blockLine_ = number;
    blockZoneLines_ = 0;
  }
  const FieldText& value = line.field(2);
  std::int32_t percent = 0;
  if (value == EndMarker || !parseWholeNumber(value.view(), percent)) {
    report(number, Severity::warning,
           "//% without a whole number as its chance: its block is never kept");
    return;
  }
  const auto kept = static_cast<std::uint8_t>(percent);
  if (kept != percent) {
    report(number, Severity::warning,
           "chance " + std::to_string(percent) + " is kept in 8 bits: it counts as " +
               std::to_string(kept) + (kept >= 100 ? ", so the block is always kept" : ""));
  } else if (percent > 100) {
    report(number, Severity::warning,
           "chance " + std::to_string(percent) + " above 100: the block is always kept");
  }
}

void ModuleWalk::blockEnd(int number) {
  if (blockLine_ == 0) {
    report(number, Severity::note, "//** without a //% block before it: it is copied as it is");
    return;
  }
  if (blockZoneLines_ % 2 != 0) {
    report(blockLine_, Severity::warning,
           "the block holds an odd number of 'z_p lines: kept or dropped, it changes which "
           "'z_p lines after it open a limit zone and which close one");
  }
  blockLine_ = 0;
}

void ModuleWalk::position(const RouteLine& line, int number) {
  const FieldText& field2 = line.field(2);
  std::int32_t value = 0;
  if (field2 == EndMarker || parseWholeNumber(field2.view(), value)) return;
  report(number, Severity::warning,
         "position " + quoted(field2.view()) +
             " is no whole number: it counts as 0, the module's start");
}

void ModuleWalk::typo(const FieldText& keyword, int number) {
  // An empty entry stands for "", which is no typo either.
  if (std::find(noTypos_.begin(), noTypos_.end(), keyword) != noTypos_.end()) return;
  bool onlyCase = false;
  const std::optional<std::string_view> known = likelyTypo(keyword, onlyCase);
  if (!known) {
    noTypos_[nextNoTypo_++ % noTypos_.size()] = keyword;
    return;
  }
  report(number, Severity::warning,
         "keyword " + quoted(keyword.view()) +
             (onlyCase ? " differs from " : " is one character from ") + quoted(*known) +
             (onlyCase ? " only in letter case" : "") +
             ": no rule takes it, and the line is copied with its position shifted");
}

void ModuleWalk::end(int lastLine) {
  if (pending_) {
    const KeywordRule& rule = *pending_->rule;
    const bool sign = rule.kind == RuleKind::limitSign || rule.keyword == "//*szl";
    report(pending_->line, Severity::warning,
           std::string(rule.keyword) + " on the last line of the module: it has no " +
               (sign ? "sign" : "signal") + " to steer and writes " +
               (rule.kind == RuleKind::limitSign ? "only itself" : "nothing"));
  }
  if (blockLine_ > 0) {
    report(blockLine_, Severity::warning,
           "//% block without //**: where it is dropped, the rest of the module (to line " +
               std::to_string(lastLine) + ") goes with it");
  }
  if (zoneLines_ % 2 != 0) {
    report(lastZoneLine_, Severity::warning,
           "the module's 'z_p lines leave a limit zone open at its end: the zone carries into "
           "the modules that follow");
  }
}

void checkHeader(TextReader& module, const ModuleHeader& header, const HeaderLines& lines,
                 const ModuleUse& use, DiagnosticSink& diagnostics) {
  const auto report = [&](int line, Severity severity, std::string text) {
    diagnostics.report({module.name(), line, severity, std::move(text)});
  };
  const auto value = [&](int line, std::string_view what, const std::string& text,
                         std::uint8_t kept) {
    std::int32_t number = 0;
    if (text == EndMarker || !parseWholeNumber(text, number)) {
      report(line, Severity::warning,
             std::string(what) + " " + quoted(text == EndMarker ? "" : text) +
                 " is no whole number: it counts as 0");
    } else if (number != kept) {
      report(line, Severity::warning,
             std::string(what) + " " + text + " is kept in 8 bits: it counts as " +
                 std::to_string(kept));
    }
  };
  value(lines.length, "length", lines.lengthText, header.length);
  value(lines.station, "station code", lines.stationText, header.stationCode);
  if (header.length == 0 && use.ordinary) {
    report(lines.length, Severity::warning,
           "length 0 in an ordinary list: the module adds nothing to the route's length");
  }
}

}  // namespace

void checkModule(TextReader& module, const ModuleUse& use, DiagnosticSink& diagnostics) {
  CollectedDiagnostics found;
  ModuleHeader header;
  HeaderLines lines;
  readModuleHeader(module, header, &lines);
  if (lines.length == 0) {
    // At the last line, where the length is read from; an empty file has line 1 to add it at.
    found.report({module.name(), std::max(module.lineNumber(), 1), Severity::error,
                  "no length line \"//*dlugosc\": the length is read from the last line, and no "
                  "line of the module reaches the route"});
  } else if (lines.station == 0) {
    found.report({module.name(), lines.length, Severity::error,
                  "no station line \"//*stac\" or \"//*stacja\" after the length line: no line "
                  "of the module reaches the route"});
  } else {
    checkHeader(module, header, lines, use, found);
    ModuleWalk walk(module.name(), found);
    RouteLine line;
    LineCuts cuts;
    while (!module.atEnd()) {
      readRouteLine(line, module, cuts);
      walk.line(line, cuts, module.lineNumber());
    }
    walk.end(module.lineNumber());
  }
  reportInLineOrder(std::move(found.all), diagnostics);
}

}  // namespace trakmer

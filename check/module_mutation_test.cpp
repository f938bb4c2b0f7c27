// The pack check measured by what it misses: one author's mistake at a time,
// of each kind of the table below, is put into every module of the example
// pack and into random modules of the module maker, and each such mutant must
// give a finding that the unchanged module lacks. A mutant that the generator
// takes exactly as the unchanged module (the same routes for every outcome of
// every draw and for a few seeds) is no mistake to it and counts as such; a
// mistake that cannot be told from text that modules hold on purpose is named
// with its reason. Every other mutant without a new finding is a fault of the
// check.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "check/compiler_style.h"
#include "check/pack_check.h"
#include "modules/line_rules.h"
#include "modules/module_copier.h"
#include "testing/claim_replay.h"
#include "testing/module_maker.h"

namespace trakmer {
namespace {

// A module as lines without their line ends.
using Lines = std::vector<std::string>;

Lines splitLines(const std::string& bytes) {
  Lines lines;
  std::size_t from = 0;
  while (from < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", from);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(from));
      break;
    }
    lines.push_back(bytes.substr(from, end - from));
    from = end + 2;
  }
  return lines;
}

std::string joinLines(const Lines& lines, std::string_view end = "\r\n") {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + std::string(end);
  return bytes;
}

// The first field of a line and the rest behind it.
std::string keywordOf(const std::string& line) { return line.substr(0, line.find_first_of("\t ")); }
std::string restOf(const std::string& line) {
  const std::size_t end = line.find_first_of("\t ");
  return end == std::string::npos ? "" : line.substr(end);
}

std::vector<std::string> fieldsOf(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t from = 0;
  while (from < line.size()) {
    const std::size_t end = std::min(line.find_first_of("\t ", from), line.size());
    if (end > from) fields.push_back(line.substr(from, end - from));
    from = end + 1;
  }
  return fields;
}

const KeywordRule* ruleOf(const std::string& keyword) {
  for (const KeywordRule& rule : kKeywordRules) {
    if (rule.keyword == keyword) return &rule;
  }
  return nullptr;
}

// The keywords that the generator takes a line by.
bool isFormatKeyword(const std::string& keyword) {
  return ruleOf(keyword) != nullptr || keyword == kLengthKeyword ||
         keyword == kStationKeywords[0] || keyword == kStationKeywords[1] || keyword == kBlockEnd;
}

bool isSteeringDirective(const std::string& keyword) {
  const KeywordRule* rule = ruleOf(keyword);
  return rule != nullptr && (rule->kind == RuleKind::fetching || rule->kind == RuleKind::limitSign);
}

// True when line i is a directive that steers the line below it: one that is
// not itself the line below such a directive, which takes it as its own.
bool steers(const Lines& lines, std::size_t i) {
  return isSteeringDirective(keywordOf(lines[i])) && !(i > 0 && steers(lines, i - 1));
}

bool isSignalOrSign(const std::string& keyword) {
  const KeywordRule* rule = ruleOf(keyword);
  return keyword == "'s" || (rule != nullptr && rule->kind == RuleKind::signal);
}

// Texts that modules hold on purpose although they lie one edit from a
// keyword: the sign line, and comments that begin with "//" and at most one
// more character but "*".
bool heldOnPurpose(const std::string& text) {
  return text == "'s" ||
         (text.starts_with("//") && text.size() <= 3 && (text.size() == 2 || text[2] != '*'));
}

// One mutant: the module's bytes, how its lines relate to the unchanged
// module's, and why it may give no finding, when it cannot be told from text
// that modules hold on purpose.
struct Mutant;

// Why a mutant without a new finding cannot be told from intended text, asked
// with the unchanged module's bytes; empty: it must give a new finding.
using Untold = std::function<std::string(const Mutant&, const std::string& unchanged)>;

struct Mutant {
  std::string bytes;
  enum class Edit { line, inserted, removed, whole } edit = Edit::line;
  LineNumber at = 0;  // the line changed, inserted or removed (from 1)
  Untold untold;
  std::string what;  // for the messages
};

// A reason that holds for a mutant whatever its bytes.
Untold always(std::string reason) {
  if (reason.empty()) return nullptr;
  return [reason](const Mutant&, const std::string&) { return reason; };
}

// Makes mutants of one kind from a module's lines, each one mistake of an author.
struct MutantMaker {
  const Lines& lines;
  std::vector<Mutant>& mutants;

  void changeLine(std::size_t i, std::string line, Untold untold = nullptr) {
    if (line == lines[i]) return;
    Lines changed = lines;
    changed[i] = line;
    mutants.push_back({joinLines(changed), Mutant::Edit::line, static_cast<LineNumber>(i) + 1,
                       std::move(untold), lines[i] + " -> " + line});
  }
  void insertBefore(std::size_t i, const std::string& line) {
    Lines changed = lines;
    changed.insert(changed.begin() + static_cast<std::ptrdiff_t>(i), line);
    mutants.push_back({joinLines(changed), Mutant::Edit::inserted, static_cast<LineNumber>(i) + 1,
                       nullptr, "inserted before line " + std::to_string(i + 1) + ": " + line});
  }
  void remove(std::size_t i, Untold untold = nullptr) {
    Lines changed = lines;
    changed.erase(changed.begin() + static_cast<std::ptrdiff_t>(i));
    mutants.push_back({joinLines(changed), Mutant::Edit::removed, static_cast<LineNumber>(i) + 1,
                       std::move(untold),
                       "removed line " + std::to_string(i + 1) + ": " + lines[i]});
  }
  void whole(std::string bytes, std::string what) {
    mutants.push_back({std::move(bytes), Mutant::Edit::whole, 0, nullptr, std::move(what)});
  }
  // A keyword typed as `typed` on line i.
  void mistype(std::size_t i, const std::string& typed) {
    const std::string untold = isFormatKeyword(typed) ? "another keyword, taken by its own rule"
                               : heldOnPurpose(typed) ? "a sign line or a comment, as modules hold "
                                                        "them on purpose"
                                                      : "";
    changeLine(i, typed + restOf(lines[i]), always(untold));
  }
};

// A key of a typist's keyboard that lies beside `c`.
char neighbourKey(char c) {
  static constexpr std::string_view kRows[] = {"qwertyuiop", "asdfghjkl;'", "zxcvbnm,./",
                                               "1234567890-", "!@#$%^&*()_"};
  for (std::string_view row : kRows) {
    const std::size_t at = row.find(static_cast<char>(std::tolower(c)));
    if (at != std::string_view::npos) return at > 0 ? row[at - 1] : row[at + 1];
  }
  return 'x';
}

using MakeMutants = std::function<void(MutantMaker&)>;

// Every line whose first field is a keyword of the format.
void eachKeywordLine(MutantMaker& maker,
                     const std::function<void(std::size_t, const std::string&)>& f) {
  for (std::size_t i = 0; i < maker.lines.size(); ++i) {
    const std::string keyword = keywordOf(maker.lines[i]);
    if (isFormatKeyword(keyword)) f(i, keyword);
  }
}

// True when a rule takes line i as a signal or sign: a signal line of its own,
// or a signal or sign line below a directive.
bool takenAsSignalOrSign(const Lines& lines, std::size_t i) {
  const std::string keyword = keywordOf(lines[i]);
  const KeywordRule* rule = ruleOf(keyword);
  if (i > 0 && steers(lines, i - 1)) return isSignalOrSign(keyword);
  return rule != nullptr && rule->kind == RuleKind::signal;
}

// The lines of the block that the "//%" or "//**" line i belongs to, as the
// text stands: from its "//%" to its "//**", or to the module's end.
std::pair<std::size_t, std::size_t> blockAround(const Lines& lines, std::size_t i) {
  std::size_t begin = i;
  while (begin > 0 && keywordOf(lines[begin]) != "//%") --begin;
  std::size_t end = i;
  while (end + 1 < lines.size() && keywordOf(lines[end]) != kBlockEnd) ++end;
  return {begin, end};
}

// Blocks written one inside another: the text cannot tell which "//%" or
// "//**" belongs to which, nor which one is missing.
std::string nestedBlocks(const Lines& lines, std::size_t i) {
  const auto [begin, end] = blockAround(lines, i);
  int begins = 0;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const bool inside = k >= begin && k <= end;
    if (inside && keywordOf(lines[k]) == "//%") ++begins;
  }
  // Another block begins inside this one, or this one inside an open one.
  bool open = false;
  for (std::size_t k = 0; k < begin; ++k) {
    const std::string keyword = keywordOf(lines[k]);
    if (keyword == "//%") open = true;
    if (keyword == kBlockEnd) open = false;
  }
  return begins > 1 || open ? "blocks written one inside another: which \"//%\" or \"//**\" "
                              "is missing, the text cannot tell"
                            : "";
}

struct MistakeKind {
  const char* name;
  MakeMutants make;
};

const MistakeKind kMistakes[] = {
    {"keyword with a character left out",
     [](MutantMaker& p) {
       eachKeywordLine(p, [&](std::size_t i, const std::string& keyword) {
         for (std::size_t k = 0; k < keyword.size(); ++k)
           p.mistype(i, keyword.substr(0, k) + keyword.substr(k + 1));
       });
     }},
    {"keyword with a character doubled",
     [](MutantMaker& p) {
       eachKeywordLine(p, [&](std::size_t i, const std::string& keyword) {
         for (std::size_t k = 0; k < keyword.size(); ++k)
           p.mistype(i, keyword.substr(0, k + 1) + keyword.substr(k));
       });
     }},
    {"keyword with a character changed for its neighbour key",
     [](MutantMaker& p) {
       eachKeywordLine(p, [&](std::size_t i, const std::string& keyword) {
         for (std::size_t k = 0; k < keyword.size(); ++k) {
           std::string typed = keyword;
           typed[k] = neighbourKey(typed[k]);
           p.mistype(i, typed);
         }
       });
     }},
    {"keyword with two neighbouring characters swapped",
     [](MutantMaker& p) {
       eachKeywordLine(p, [&](std::size_t i, const std::string& keyword) {
         for (std::size_t k = 0; k + 1 < keyword.size(); ++k) {
           std::string typed = keyword;
           std::swap(typed[k], typed[k + 1]);
           p.mistype(i, typed);
         }
       });
     }},
    {"keyword in capitals",
     [](MutantMaker& p) {
       eachKeywordLine(p, [&](std::size_t i, const std::string& keyword) {
         std::string typed = keyword;
         for (char& c : typed) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
         p.mistype(i, typed);
       });
     }},
    {"signal or sign line cut short",
     [](MutantMaker& p) {
       for (std::size_t i = 0; i < p.lines.size(); ++i) {
         if (!takenAsSignalOrSign(p.lines, i)) continue;
         const std::vector<std::string> fields = fieldsOf(p.lines[i]);
         for (std::size_t keep = 2; keep < fields.size(); ++keep) {
           std::string cut = fields[0];
           for (std::size_t k = 1; k < keep; ++k) cut += "\t" + fields[k];
           p.changeLine(i, cut, [](const Mutant& mutant, const std::string&) -> std::string {
             if (storesBehindLineEnd(mutant.bytes, mutant.at, 8)) return "";
             return "every text that its rule stores reaches the line, which the rule lengthens: "
                    "what it lacks is text that the rule keeps as written";
           });
         }
       }
     }},
    {"track line between a directive and its line",
     [](MutantMaker& p) {
       for (std::size_t i = 0; i + 1 < p.lines.size(); ++i) {
         if (!steers(p.lines, i)) continue;
         const std::vector<std::string> below = fieldsOf(p.lines[i + 1]);
         p.insertBefore(i + 1, "'tor\t" + (below.size() > 1 ? below[1] : "0") + "\t1\t3\t0\t1435");
       }
     }},
    {"empty line between a directive and its line",
     [](MutantMaker& p) {
       for (std::size_t i = 0; i + 1 < p.lines.size(); ++i) {
         if (steers(p.lines, i)) p.insertBefore(i + 1, "");
       }
     }},
    {"comment between a directive and its line",
     [](MutantMaker& p) {
       for (std::size_t i = 0; i + 1 < p.lines.size(); ++i) {
         if (steers(p.lines, i)) p.insertBefore(i + 1, "// the signal below");
       }
     }},
    {"directive on the module's last line",
     [](MutantMaker& p) {
       for (const char* directive : {"//*sp", "//*sbl", "//*spsem\t0", "//*lim"})
         p.insertBefore(p.lines.size(), directive);
     }},
    {"block end removed",
     [](MutantMaker& p) {
       for (std::size_t i = 0; i < p.lines.size(); ++i) {
         if (keywordOf(p.lines[i]) != kBlockEnd) continue;
         p.remove(i, always(nestedBlocks(p.lines, i)));
       }
     }},
    {"block begin removed",
     [](MutantMaker& p) {
       for (std::size_t i = 0; i < p.lines.size(); ++i) {
         if (keywordOf(p.lines[i]) != "//%") continue;
         const bool endFollows =
             std::any_of(p.lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, p.lines.end(),
                         [](const std::string& line) { return keywordOf(line) == kBlockEnd; });
         const std::string nested = nestedBlocks(p.lines, i);
         p.remove(i, always(!nested.empty() ? nested
                            : endFollows    ? ""
                                            : "no block end follows: the lines are those of a "
                                              "module without a block"));
       }
     }},
    {"line of a zone pair removed",
     [](MutantMaker& p) {
       for (std::size_t i = 0; i < p.lines.size(); ++i) {
         if (keywordOf(p.lines[i]) != "'z_p") continue;
         p.remove(i, [](const Mutant& mutant, const std::string& unchanged) -> std::string {
           if (leavesZoneOpen(unchanged, 8))
             return "the unchanged module leaves a zone open already: which zone line is "
                    "missing, the text cannot tell";
           if (!leavesZoneOpen(mutant.bytes, 8))
             return "the zone lines left close every zone they open, as pairs do";
           return "";
         });
       }
     }},
    {"header line removed",
     [](MutantMaker& p) {
       for (std::size_t i = 0; i < p.lines.size(); ++i) {
         const std::string keyword = keywordOf(p.lines[i]);
         const bool length = keyword == kLengthKeyword;
         const auto sameKind = [&](const std::string& line) {
           const std::string other = keywordOf(line);
           return length ? other == kLengthKeyword
                         : other == kStationKeywords[0] || other == kStationKeywords[1];
         };
         if (!length && !sameKind(p.lines[i])) continue;
         const bool later = std::any_of(p.lines.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                        p.lines.end(), sameKind);
         p.remove(i, always(later ? "a later line of its keyword takes its place, as a header "
                                    "written there would"
                                  : ""));
       }
     }},
    {"number with a decimal comma",
     [](MutantMaker& p) {
       // The numbers that the generator reads: header values, positions,
       // chances and announced classes in field 2, zone speeds in field 5.
       for (std::size_t i = 0; i < p.lines.size(); ++i) {
         const std::vector<std::string> fields = fieldsOf(p.lines[i]);
         if (fields.empty()) continue;
         const bool comment = fields[0].starts_with("/");
         const KeywordRule* rule = ruleOf(fields[0]);
         const bool readsField2 =
             !comment || fields[0] == kLengthKeyword || fields[0] == kStationKeywords[0] ||
             fields[0] == kStationKeywords[1] ||
             (rule != nullptr && (rule->takesClass || rule->kind == RuleKind::chanceBlock));
         for (const std::size_t k : {std::size_t{1}, std::size_t{4}}) {
           if (k >= fields.size() || (k == 1 && !readsField2) || (k == 4 && fields[0] != "'z_p"))
             continue;
           if (!std::isdigit(static_cast<unsigned char>(fields[k][0]))) continue;
           std::vector<std::string> changed = fields;
           changed[k] += ",5";
           std::string line = changed[0];
           for (std::size_t j = 1; j < changed.size(); ++j) line += "\t" + changed[j];
           p.changeLine(i, line);
         }
       }
     }},
    {"chance above 100",
     [](MutantMaker& p) {
       for (std::size_t i = 0; i < p.lines.size(); ++i) {
         if (keywordOf(p.lines[i]) != "//%") continue;
         // Below a directive that fetches it, the line is a signal whose field 2
         // is a position, and 300 is as good a position as any.
         const KeywordRule* above = i > 0 ? ruleOf(keywordOf(p.lines[i - 1])) : nullptr;
         const bool fetched = above != nullptr && (above->kind == RuleKind::fetching ||
                                                   above->kind == RuleKind::limitSign);
         p.changeLine(i, "//%\t300",
                      always(fetched ? "a line that the directive above takes as its signal, "
                                       "where field 2 is its position"
                                     : ""));
       }
     }},
    {"speed too large for a zone",
     [](MutantMaker& p) {
       for (std::size_t i = 0; i < p.lines.size(); ++i) {
         std::vector<std::string> fields = fieldsOf(p.lines[i]);
         if (fields.empty() || fields[0] != "'z_p" || fields.size() < 5) continue;
         fields[4] = "1e12";
         std::string line = fields[0];
         for (std::size_t j = 1; j < fields.size(); ++j) line += "\t" + fields[j];
         p.changeLine(i, line);
       }
     }},
    {"field longer than 15 characters",
     [](MutantMaker& p) {
       for (std::size_t i = 0; i < p.lines.size(); ++i) {
         std::vector<std::string> fields = fieldsOf(p.lines[i]);
         if (fields.size() < 2 || fields[0].starts_with("/")) continue;
         fields[1] = std::string(16 - std::min<std::size_t>(fields[1].size(), 15), '0') + fields[1];
         std::string line = fields[0];
         for (std::size_t j = 1; j < fields.size(); ++j) line += "\t" + fields[j];
         p.changeLine(i, line);
       }
     }},
    {"line longer than 255 characters",
     [](MutantMaker& p) {
       for (std::size_t i = 0; i < p.lines.size(); ++i) {
         if (takenAsSignalOrSign(p.lines, i)) {
           const std::vector<std::string> fields = fieldsOf(p.lines[i]);
           if (fields.size() < 3) continue;
           p.changeLine(i, fields[0] + "\t" + fields[1] + std::string(260, ' ') +
                               p.lines[i].substr(fields[0].size() + fields[1].size() + 1));
         }
       }
     }},
    {"byte-order mark",
     [](MutantMaker& p) { p.whole("\xEF\xBB\xBF" + joinLines(p.lines), "UTF-8 with a mark"); }},
    {"saved as UTF-16",
     [](MutantMaker& p) {
       std::string bytes = "\xFF\xFE";
       for (char c : joinLines(p.lines)) bytes += std::string{c, '\0'};
       p.whole(bytes, "UTF-16");
     }},
    {"LF line ends", [](MutantMaker& p) { p.whole(joinLines(p.lines, "\n"), "LF line ends"); }},
    {"Ctrl-Z inside",
     [](MutantMaker& p) {
       Lines changed = p.lines;
       if (changed.size() < 3) return;
       changed[changed.size() / 2] = "\x1A" + changed[changed.size() / 2];
       p.whole(joinLines(changed), "Ctrl-Z");
     }},
};

// A finding in a form that compares across mutants: the line it names, where
// the unchanged module's lines have moved to, and its text without the
// numbers of the lines it mentions.
// `text` with the numbers of the lines it mentions ("line 4", "lines 4, 6 and 9") as "N".
std::string withoutLineNumbers(std::string_view text) {
  const auto digitAt = [&](std::size_t i) {
    return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
  };
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t word = text.substr(i, 6) == "lines "  ? 6
                             : text.substr(i, 5) == "line " ? 5
                                                            : 0;
    if (word == 0 || !digitAt(i + word)) {
      out += text[i++];
      continue;
    }
    out += std::string(text.substr(i, word)) + "N";
    i += word;
    for (;;) {
      while (digitAt(i)) ++i;
      const std::size_t joint = text.substr(i, 2) == ", "      ? 2
                                : text.substr(i, 5) == " and " ? 5
                                                               : 0;
      if (joint == 0 || !digitAt(i + joint)) break;
      i += joint;
    }
  }
  return out;
}

std::string comparable(const Diagnostic& finding, LineNumber line) {
  return std::to_string(line) + ":" + std::to_string(static_cast<int>(finding.severity)) + ":" +
         withoutLineNumbers(finding.text);
}

std::vector<Diagnostic> findingsOf(const std::string& bytes) {
  TextReader module = TextReader::fromString(bytes, "m.dat");
  CollectedDiagnostics found;
  LineEnds ends;
  scanLineEnds(std::string_view(bytes), ends);
  checkModuleFile(module, ends, ModuleUse{}, found);
  return found.all;
}

// Where line `line` of the unchanged module is in the mutant; 0 where it is gone.
LineNumber movedLine(const Mutant& mutant, LineNumber line) {
  switch (mutant.edit) {
    case Mutant::Edit::inserted:
      return line >= mutant.at ? line + 1 : line;
    case Mutant::Edit::removed:
      return line == mutant.at ? 0 : line > mutant.at ? line - 1 : line;
    default:
      return line;
  }
}

// True when the mutant gives a finding that the unchanged module lacks.
bool givesNewFinding(const std::vector<Diagnostic>& unchanged, const Mutant& mutant) {
  std::multiset<std::string> before;
  for (const Diagnostic& finding : unchanged) {
    const int line = mutant.edit == Mutant::Edit::whole ? -1 : movedLine(mutant, finding.line);
    before.insert(comparable(finding, line));
  }
  for (const Diagnostic& finding : findingsOf(mutant.bytes)) {
    const auto it =
        before.find(comparable(finding, mutant.edit == Mutant::Edit::whole ? -1 : finding.line));
    if (it == before.end()) return true;
    before.erase(it);
  }
  return false;
}

// How the mutants of one kind fared.
struct Tally {
  int mutants = 0;
  int found = 0;
  int sameToTheGenerator = 0;
  std::map<std::string, int> untold;  // reason -> mutants without a new finding
  std::vector<std::string> missed;
};

// The generator's copies of a module as the simulator reads them: without
// their comment lines, with the module's length.
std::vector<std::string> asTheSimulatorReads(const std::string& module) {
  std::vector<std::string> copies = copiesOfModule(module, 8);
  for (std::string& copy : copies) {
    std::string kept;
    for (const std::string& line : splitLines(copy)) {
      if (!line.starts_with("/")) kept += line + "\n";
    }
    copy = kept;
  }
  return copies;
}

std::string exampleModule(const char* name) {
  TextReader file(std::string(TRAKMER_EXAMPLES) + "/" + name, FilePlaces{});
  std::string bytes;
  char text[256];
  while (!file.atEnd()) bytes += std::string(text, file.readTextLine(text, 255)) + "\r\n";
  return bytes;
}

TEST(ModuleMutants, EveryMistakeOfAnAuthorGivesAFindingOfItsOwn) {
  std::vector<std::pair<std::string, std::string>> modules;  // name, bytes
  for (const char* name :
       {"pocz0a.dat", "pocz0b.dat", "pocz1a.dat", "pocz1b.dat", "szlak0a.dat", "szlak0b.dat",
        "stacja0a.dat", "szlak1a.dat", "szlak1b.dat", "przyst1a.dat", "stacja1a.dat",
        "przej01a.dat", "przej01b.dat", "przej10a.dat", "przej10b.dat", "konc0a.dat", "konc0b.dat",
        "konc1a.dat", "konc1b.dat"}) {
    modules.emplace_back(name, exampleModule(name));
  }
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    modules.emplace_back("made module " + std::to_string(seed), makeModule(seed));
  }
  std::map<std::string, Tally> tallies;
  for (const auto& [name, bytes] : modules) {
    const Lines lines = splitLines(bytes);
    const std::vector<Diagnostic> unchanged = findingsOf(bytes);
    std::vector<std::string> unchangedCopies;
    for (const MistakeKind& kind : kMistakes) {
      std::vector<Mutant> mutants;
      MutantMaker maker{lines, mutants};
      kind.make(maker);
      Tally& tally = tallies[kind.name];
      for (const Mutant& mutant : mutants) {
        ++tally.mutants;
        if (givesNewFinding(unchanged, mutant)) {
          ++tally.found;
          continue;
        }
        if (unchangedCopies.empty()) unchangedCopies = asTheSimulatorReads(bytes);
        if (asTheSimulatorReads(mutant.bytes) == unchangedCopies) {
          ++tally.sameToTheGenerator;
        } else if (const std::string why = mutant.untold ? mutant.untold(mutant, bytes) : "";
                   !why.empty()) {
          ++tally.untold[why];
        } else {
          tally.missed.push_back(name + ": " + mutant.what);
        }
      }
    }
  }
  for (const MistakeKind& kind : kMistakes) {
    const Tally& tally = tallies[kind.name];
    std::string untold;
    for (const auto& [reason, count] : tally.untold)
      untold += ", " + std::to_string(count) + " " + reason;
    std::cout << kind.name << ": " << tally.mutants << " mutants, " << tally.found << " found, "
              << tally.sameToTheGenerator << " the same to the generator" << untold << ", "
              << tally.missed.size() << " missed\n";
    EXPECT_GT(tally.mutants, 0) << kind.name;
    for (const std::string& miss : tally.missed) ADD_FAILURE() << kind.name << ": " << miss;
  }
}

}  // namespace
}  // namespace trakmer

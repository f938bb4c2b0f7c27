// Runs the built program on the example pack in examples/, as a user does:
// the answers on standard input, a scratch copy of the pack as the working
// directory. Routes are random, so the checks are what holds for every route,
// over several runs of each dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "routeline/route_units.h"
#include "testing/run_program.h"

namespace trakmer {
namespace {

using Fields = std::vector<std::string>;

// ---- Text of the files

// "" when every line of `bytes` ends with CR LF, else where the first one does not.
std::string lineEndProblem(const std::string& bytes) {
  int line = 1;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))
      return "line " + std::to_string(line) + ": CR without LF";
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
      return "line " + std::to_string(line) + ": LF without CR";
    if (bytes[i] == '\n') ++line;
  }
  if (!bytes.empty() && bytes.back() != '\n') return "last line has no CR LF";
  return "";
}

// The lines of a DOS text file, without their line ends.
std::vector<std::string> dosLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  for (std::size_t end; (end = bytes.find("\r\n", begin)) != std::string::npos; begin = end + 2)
    lines.push_back(bytes.substr(begin, end - begin));
  if (begin < bytes.size()) lines.push_back(bytes.substr(begin));
  return lines;
}

// The fields of a line: runs of tabs and blanks separate them.
Fields fieldsOf(const std::string& line) {
  Fields fields;
  std::string field;
  for (const char c : line + ' ') {
    if (c != ' ' && c != '\t') {
      field += c;
    } else if (!field.empty()) {
      fields.push_back(field);
      field.clear();
    }
  }
  return fields;
}

std::string joined(const Fields& fields) {
  std::string text;
  for (const std::string& field : fields) text += field + "\t";
  return text;
}

std::string keyword(const Fields& line) { return line.empty() ? "" : line[0]; }

// ---- The pack: catalogue and modules

const std::set<std::string> kFetchingDirectives = {"//*sp",  "//*sbl",   "//*os",
                                                   "//*szl", "//*spsem", "//*sz"};
const std::set<std::string> kSignalKeywords = {"'sem", "'sp", "'os", "'szl", "'sz"};
const std::set<std::string> kLimitDirectives = {"//*lim", "//*rob"};

struct Module {
  long length = 0;
  int stationCode = 0;
  std::vector<Fields> body;  // the lines after the station line
};

struct Pack {
  std::vector<std::string> lists[8];  // in the order of moduly.dat
  std::map<std::string, Module> modules;
  std::string catalogueProblem;  // "" when every list ends with an empty line
};

Module readModule(const std::string& bytes) {
  Module module;
  const std::vector<std::string> lines = dosLines(bytes);
  std::size_t i = 0;
  while (i < lines.size() && keyword(fieldsOf(lines[i])) != "//*dlugosc") ++i;
  if (i < lines.size()) module.length = std::stol(fieldsOf(lines[i]).at(1));
  for (++i; i < lines.size(); ++i) {
    const Fields line = fieldsOf(lines[i]);
    if (keyword(line) == "//*stac" || keyword(line) == "//*stacja") {
      module.stationCode = std::stoi(line.at(1));
      break;
    }
  }
  for (++i; i < lines.size(); ++i) module.body.push_back(fieldsOf(lines[i]));
  return module;
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

Pack loadPack() {
  const std::filesystem::path dir = TRAKMER_EXAMPLES;
  Pack pack;
  int list = -1;
  bool inList = false;
  for (const std::string& line : dosLines(readFile(dir / "moduly.dat"))) {
    if (line.rfind("//", 0) == 0) {
      // Without an empty line before it, the program would take a header for an entry.
      if (inList) pack.catalogueProblem = "no empty line before " + line;
      ++list;
      inList = true;
    } else if (line.empty()) {
      inList = false;
    } else if (inList && list < 8) {
      pack.lists[list].push_back(line);
      pack.modules[line] = readModule(readFile(dir / line));
    }
  }
  return pack;
}

const Pack& pack() {
  static const Pack loaded = loadPack();
  return loaded;
}

int listOf(const std::string& name, int first, int last) {
  for (int list = first; list <= last; ++list) {
    for (const std::string& entry : pack().lists[list])
      if (entry == name) return list;
  }
  return -1;
}

// ---- Runs of the program

struct Answers {
  const char* input;
  long kilometres;
  bool stoppingTrain;
  const char* routeName;
};

const Answers kAnswers[] = {
    {"0\no\n\n", 0, true, "trasa.dat"},
    {"3\np\n\n", 3, false, "trasa.dat"},
    {"8\no\nlinia.dat\n", 8, true, "linia.dat"},
    {"25\np\nekspres.dat\n", 25, false, "ekspres.dat"},
};
constexpr int kRunsPerAnswer = 3;

// One run of the program in a fresh copy of the pack.
struct PackRun {
  Answers answers;
  ScratchDir dir;
  ProgramRun result;
};

void forEachRun(const std::function<void(const PackRun&)>& check) {
  for (const Answers& answers : kAnswers) {
    for (int n = 0; n < kRunsPerAnswer; ++n) {
      PackRun run{answers, {}, {}};
      std::filesystem::copy(TRAKMER_EXAMPLES, run.dir.path(),
                            std::filesystem::copy_options::recursive);
      run.result = runProgram(TRAKMER_BINARY, run.dir.path(), answers.input);
      SCOPED_TRACE(std::to_string(answers.kilometres) + " km, " +
                   (answers.stoppingTrain ? "stopping" : "fast") + " train, run " +
                   std::to_string(n + 1));
      ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
      check(run);
    }
  }
}

// ---- The route, module by module

// The route lines of one module, from its opening comment line to the next one.
struct RouteSection {
  std::string name;
  long start = 0;             // the route position at which the module begins
  std::vector<Fields> lines;  // without the opening line
};

// Splits the route at the comment lines that name a module of the pack. Lines
// before the first of them land in a section with an empty name.
std::vector<RouteSection> sectionsOf(const std::string& route) {
  std::vector<RouteSection> sections;
  long distance = 0;
  for (const std::string& line : dosLines(route)) {
    const std::string name = line.rfind("//", 0) == 0 ? line.substr(2) : "";
    if (pack().modules.count(name) != 0) {
      sections.push_back({name, distance * kPositionPerLength, {}});
      distance += pack().modules.at(name).length;
    } else {
      if (sections.empty()) sections.push_back({});
      sections.back().lines.push_back(fieldsOf(line));
    }
  }
  return sections;
}

// Lines that carry a route position in field 2: all but comments and
// directives, and with them the stop lines turned into comments.
bool hasPosition(const Fields& line) {
  return !line.empty() && (line[0][0] != '/' || line[0] == "//'z_z");
}

bool isSpeedText(const std::string& text) {
  for (int speedClass = 0; speedClass <= 11; ++speedClass) {
    if (text == (speedClass == 1 ? "15" : std::to_string(speedClass * 10))) return true;
  }
  return false;
}

// What the route must show for a signal or sign line, by the keyword of the
// line or by the directive before it: the codes of a sign record that may
// stand before it, and whether one must.
struct SignalRule {
  const char* rule;
  std::set<std::string> signCodes;
  bool signRequired;
};

const SignalRule kSignalRules[] = {
    {"'sem", {"195", "194"}, false},
    {"//*spsem", {"195", "194"}, false},
    {"'sp", {"188"}, true},
    {"//*sp", {"188"}, true},
    {"//*sbl", {"196"}, false},
    {"'os", {}, false},
    {"//*os", {}, false},
    {"'szl", {}, false},
    {"//*szl", {}, false},
    {"'sz", {"176"}, true},
    {"//*sz", {"176"}, true},
};

// Field 7 of a signal behind a directive with the value 0, when the train
// stops in the module and only then.
const std::map<std::string, std::string> kStopShownBy = {
    {"//*sp", "140"}, {"//*spsem", "1"}, {"//*sbl", "168"}};

const std::map<std::string, std::set<std::string>> kLimitSignCodes = {
    {"//*lim", {"54", "55", "56"}}, {"//*rob", {"70", "71", "172"}}};

// Compares one module's copy in the route with the module file.
class CopyCheck {
 public:
  CopyCheck(const Module& module, const RouteSection& section, bool stopsHere)
      : module_(module), section_(section), stopsHere_(stopsHere) {}

  // "" when the copy has the module's shape, else the first fault found. Also
  // counts the module lines that the line rules took one by one.
  std::string run() {
    const std::vector<Fields>& body = module_.body;
    for (std::size_t i = 0; i < body.size(); ++i) {
      ++calls_;
      const std::string key = keyword(body[i]);
      if (key == "//%") {
        i = chanceBlock(i);
      } else if (kFetchingDirectives.count(key) != 0) {
        signal(body.at(i + 1), body[i]);
        ++i;
      } else if (kLimitDirectives.count(key) != 0) {
        limitSign(body.at(i + 1), body[i]);
        written_.push_back(body[i++]);
      } else if (key[0] == '/') {
        written_.push_back(body[i]);
      } else if (kSignalKeywords.count(key) != 0) {
        signal(body[i], {});
      } else if (key == "'z_p") {
        zone(body[i]);
      } else if (key == "'z_z") {
        expectOne(body[i], stopsHere_ ? "'z_z" : "//'z_z");
      } else {
        expectOne(body[i], key);
      }
    }
    std::vector<Fields> unpositioned;
    for (std::size_t i = 1; i < section_.lines.size(); ++i) {
      if (!hasPosition(section_.lines[i])) {
        unpositioned.push_back(section_.lines[i]);
      } else if (positions_.count(section_.lines[i][1]) == 0) {
        fault("a line at a position that no module line has: " + joined(section_.lines[i]));
      }
    }
    if (unpositioned != written_) fault("comment and directive lines differ from the module's");
    return problem_;
  }

  int calls() const { return calls_; }

 private:
  // The route lines at the route position of a module line.
  std::vector<Fields> group(const Fields& moduleLine) {
    const std::string position = std::to_string(section_.start + std::stol(moduleLine.at(1)));
    positions_.insert(position);
    std::vector<Fields> lines;
    for (std::size_t i = 1; i < section_.lines.size(); ++i) {
      const Fields& line = section_.lines[i];
      if (hasPosition(line) && line.size() > 1 && line[1] == position) lines.push_back(line);
    }
    return lines;
  }

  // The module line with its position shifted into the route.
  Fields shifted(const Fields& moduleLine) const {
    Fields line = moduleLine;
    line.at(1) = std::to_string(section_.start + std::stol(line[1]));
    return line;
  }

  void fault(const std::string& text) {
    if (problem_.empty()) problem_ = section_.name + ": " + text;
  }

  void expectOne(const Fields& moduleLine, const std::string& newKeyword) {
    Fields expected = shifted(moduleLine);
    expected[0] = newKeyword;
    const std::vector<Fields> lines = group(moduleLine);
    if (lines.size() != 1 || lines[0] != expected) fault("expected only " + joined(expected));
  }

  // A line that opens or closes a limit zone: rebuilt with the speed in force.
  void zone(const Fields& moduleLine) {
    const std::vector<Fields> lines = group(moduleLine);
    const Fields line = shifted(moduleLine);
    if (lines.size() != 1 || lines[0].size() != 5 ||
        !std::equal(line.begin(), line.begin() + 4, lines[0].begin()) ||
        !isSpeedText(lines[0][4])) {
      fault(joined(line) + "became " + (lines.empty() ? "nothing" : joined(lines[0])));
    }
  }

  // A line that the rules must follow by exactly one speed record.
  void signal(const Fields& moduleLine, const Fields& directive) {
    const std::string rule = directive.empty() ? keyword(moduleLine) : keyword(directive);
    const std::vector<Fields> lines = group(moduleLine);
    const Fields line = shifted(moduleLine);
    if (lines.size() < 2 || lines.size() > 3) {
      return fault(joined(line) + "has " + std::to_string(lines.size()) + " route lines");
    }
    const Fields& record = lines.back();
    const Fields& signalLine = lines[lines.size() - 2];
    const Fields expectedRecord = {"'z_p", line[1], line[2], std::to_string(std::stol(line[4]))};
    if (record.size() != 5 ||
        !std::equal(expectedRecord.begin(), expectedRecord.end(), record.begin()) ||
        !isSpeedText(record[4])) {
      return fault(joined(line) + "is followed by " + joined(record));
    }
    if ((signalLine[0] != "'sem" && signalLine[0] != "'s") || signalLine.size() < 7 ||
        !std::equal(line.begin() + 1, line.begin() + 5, signalLine.begin() + 1)) {
      return fault(joined(line) + "became " + joined(signalLine));
    }
    for (const SignalRule& r : kSignalRules) {
      if (r.rule != rule) continue;
      const bool hasSign = lines.size() == 3;
      if (hasSign && (lines[0].size() != 7 || lines[0][0] != "'s" || lines[0][5] != "1" ||
                      r.signCodes.count(lines[0][6]) == 0)) {
        fault(joined(line) + "has the sign record " + joined(lines[0]));
      }
      if (!hasSign && r.signRequired) fault(joined(line) + "has no sign record");
    }
    const auto stop = kStopShownBy.find(rule);
    if (stop != kStopShownBy.end() && directive.size() > 1 && directive[1] == "0" &&
        (signalLine[6] == stop->second) != stopsHere_) {
      fault(joined(signalLine) + (stopsHere_ ? "shows no stop" : "shows a stop"));
    }
  }

  // The sign behind "//*lim" or "//*rob": written as it is, with a drawn
  // field 7, before the directive line and with no speed record.
  void limitSign(const Fields& moduleLine, const Fields& directive) {
    const std::vector<Fields> lines = group(moduleLine);
    const Fields line = shifted(moduleLine);
    if (lines.size() != 1 || lines[0].size() != line.size() ||
        !std::equal(line.begin(), line.begin() + 6, lines[0].begin()) ||
        kLimitSignCodes.at(directive[0]).count(lines[0][6]) == 0) {
      return fault(joined(line) + "became " + (lines.empty() ? "nothing" : joined(lines[0])));
    }
    for (std::size_t i = 0; i + 1 < section_.lines.size(); ++i) {
      if (section_.lines[i] == lines[0] && section_.lines[i + 1] != directive)
        fault(joined(line) + "is not followed by " + joined(directive));
    }
  }

  // A "//%" block: in the route whole or not at all. Returns the index of the
  // last module line that the block's own call consumed.
  std::size_t chanceBlock(std::size_t start) {
    const std::vector<Fields>& body = module_.body;
    std::size_t end = start + 1;
    while (end < body.size() && keyword(body[end]) != "//**") ++end;
    bool kept = false;
    for (std::size_t i = start + 1; i < end; ++i) {
      if (hasPosition(body[i])) {
        kept = !group(body[i]).empty();
        break;
      }
    }
    if (kept) {
      written_.push_back(body[start]);
      return start;
    }
    for (std::size_t i = start + 1; i < end; ++i) {
      if (hasPosition(body[i]) && !group(body[i]).empty())
        fault("a line of a left-out block is in the route: " + joined(body[i]));
    }
    written_.push_back(body.at(end));
    return end;
  }

  const Module& module_;
  const RouteSection& section_;
  const bool stopsHere_;
  int calls_ = 0;
  std::string problem_;
  std::set<std::string> positions_;  // the route positions of the module's lines
  std::vector<Fields> written_;      // the comment and directive lines the route must show
};

bool stopsAt(const Module& module, bool stoppingTrain) {
  return stoppingTrain ? module.stationCode != 0 : module.stationCode == 2;
}

// ---- The sound list

std::map<int, std::string> soundSlots(const std::string& bytes) {
  std::map<int, std::string> slots;
  for (const std::string& text : dosLines(bytes)) {
    const Fields line = fieldsOf(text);
    if (line.size() >= 2 && line[0][0] != '/') slots[std::stoi(line[0])] = line[1].substr(0, 12);
  }
  return slots;
}

std::string soundListText(const std::map<int, std::string>& slots) {
  std::string text;
  for (const auto& [slot, name] : slots) text += std::to_string(slot) + "\t" + name + "\t\r\n";
  return text;
}

// The sound list after the section that begins below line `separator` of the
// sound set has replaced slot 11 and the run of slots from 15.
std::string soundListWith(std::map<int, std::string> slots, const std::vector<std::string>& set,
                          std::size_t separator) {
  auto lineAfter = [&](std::size_t n) {
    return separator + n < set.size() ? set[separator + n].substr(0, 12) : "";
  };
  slots[11] = lineAfter(1);
  for (int slot = 15; slot <= 19; ++slot) {
    const std::string name = slots[slot] = lineAfter(static_cast<std::size_t>(slot - 13));
    if (name.empty() || name[0] == '/') break;
  }
  for (auto it = slots.begin(); it != slots.end();)
    it = it->second.empty() ? slots.erase(it) : ++it;
  return soundListText(slots);
}

bool isSeparator(const std::string& line) {
  const Fields fields = fieldsOf(line);
  return !fields.empty() && fields[0][0] == '/';
}

// ---- The tests

TEST(ExamplePack, IsCompleteAndWellFormed) {
  const std::filesystem::path dir = TRAKMER_EXAMPLES;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    EXPECT_EQ(lineEndProblem(readFile(entry.path())), "") << entry.path().filename();

  const std::set<std::string> known = {"//",    "'sem",     "'sp",    "//*sp", "//*sbl", "'os",
                                       "//*os", "'szl",     "//*szl", "'z_p",  "'z_z",   "//%",
                                       "//**",  "//*spsem", "'sz",    "//*sz", "//*lim", "//*rob"};
  std::set<std::string> keywords;
  std::set<int> stationCodes;
  EXPECT_EQ(pack().catalogueProblem, "");
  for (int list = 0; list < 8; ++list) EXPECT_GE(pack().lists[list].size(), 2u) << list + 1;
  for (const auto& [name, module] : pack().modules) {
    SCOPED_TRACE(name);
    EXPECT_GE(module.length, 1);
    EXPECT_LE(module.length, 6);
    stationCodes.insert(module.stationCode);
    long last = 0;
    int zoneLines = 0;
    for (std::size_t i = 0; i < module.body.size(); ++i) {
      const Fields& line = module.body[i];
      ASSERT_FALSE(line.empty()) << "line " << i + 1 << " of the body is empty";
      const std::string previous = i > 0 ? keyword(module.body[i - 1]) : "";
      keywords.insert(line[0]);
      EXPECT_TRUE(known.count(line[0]) != 0 || kLimitDirectives.count(previous) != 0)
          << "unknown keyword: " << joined(line);
      const bool announces =
          kFetchingDirectives.count(line[0]) != 0 || kLimitDirectives.count(line[0]) != 0;
      EXPECT_FALSE(announces && i + 1 == module.body.size()) << line[0] << " is the last line";
      if (!hasPosition(line)) continue;
      const long position = std::stol(line.at(1));
      EXPECT_GT(position, last) << joined(line);
      EXPECT_LT(position, module.length * kPositionPerLength) << joined(line);
      last = position;
      if (line[0] == "'z_p") ++zoneLines;
      const bool signal =
          kSignalKeywords.count(line[0]) != 0 || kFetchingDirectives.count(previous) != 0;
      const bool sign = line[0] == "'szl" || kLimitDirectives.count(previous) != 0;
      // The setters fill fields 6 to 8 of a signal, the choosers field 7 of a sign.
      const std::size_t fewest = sign ? 7 : signal ? 8 : line[0] == "'z_p" ? 5 : 2;
      EXPECT_GE(line.size(), fewest) << joined(line);
    }
    EXPECT_EQ(zoneLines % 2, 0) << "limit zones are not closed";
  }
  for (const std::string& k : known) EXPECT_EQ(keywords.count(k), 1u) << k << " is not used";
  EXPECT_EQ(stationCodes, (std::set<int>{0, 1, 2, 7}));

  const std::map<int, std::string> slots = soundSlots(readFile(dir / "dzwieki.dat"));
  EXPECT_EQ(slots.size(), 20u);
  EXPECT_EQ(slots.begin()->first, 0);
  EXPECT_EQ(slots.rbegin()->first, 19);
  for (const char* set : {"dzw_osob.dat", "dzw_posp.dat"}) {
    const std::vector<std::string> lines = dosLines(readFile(dir / set));
    EXPECT_TRUE(isSeparator(lines.at(0))) << set;
    EXPECT_FALSE(isSeparator(lines.back())) << set;
    EXPECT_GE(std::count_if(lines.begin(), lines.end(), isSeparator), 3) << set;
  }
}

TEST(ExamplePackRun, ConsoleShowsTheDialogAndOneStarPerModuleLine) {
  forEachRun([](const PackRun& run) {
    std::string expected = kBanner + kQuestions;
    for (const RouteSection& section : sectionsOf(run.dir.get(run.answers.routeName))) {
      const Module& module = pack().modules.at(section.name);
      CopyCheck check(module, section, stopsAt(module, run.answers.stoppingTrain));
      check.run();
      expected += std::string(static_cast<std::size_t>(check.calls()), '*') + "\r\n";
    }
    EXPECT_EQ(run.result.out, expected);
    EXPECT_EQ(run.result.err, "");
  });
}

TEST(ExamplePackRun, RouteIsMadeOfCatalogueModulesInTheirOrder) {
  forEachRun([](const PackRun& run) {
    const std::string route = run.dir.get(run.answers.routeName);
    EXPECT_EQ(lineEndProblem(route), "");
    const std::vector<RouteSection> sections = sectionsOf(route);
    ASSERT_GE(sections.size(), 2u);
    ASSERT_NE(sections[0].name, "") << "the route does not begin with a module";

    // Start, ordinary and transition modules of the family in force, then an end module.
    int family = listOf(sections[0].name, 0, 1);
    EXPECT_NE(family, -1) << sections[0].name << " is no start module";
    for (std::size_t i = 1; i + 1 < sections.size(); ++i) {
      if (listOf(sections[i].name, 4 + family, 4 + family) != -1) {
        family = 1 - family;
      } else {
        EXPECT_NE(listOf(sections[i].name, 2 + family, 2 + family), -1)
            << sections[i].name << " is no module of family " << family;
      }
    }
    EXPECT_NE(listOf(sections.back().name, 6 + family, 6 + family), -1)
        << sections.back().name << " is no end module of family " << family;

    // The last module before the end module is the first to reach the length asked.
    const long target = kPositionPerKm * run.answers.kilometres;
    const RouteSection& end = sections.back();
    EXPECT_GE(end.start, target);
    if (sections.size() > 2) {
      EXPECT_LT(sections[sections.size() - 2].start, target);
    }

    long last = 0;
    for (const RouteSection& section : sections) {
      const long length = pack().modules.at(section.name).length * kPositionPerLength;
      ASSERT_FALSE(section.lines.empty()) << section.name;
      Fields record = section.lines[0];
      ASSERT_EQ(record.size(), 5u) << section.name << ": " << joined(record);
      EXPECT_TRUE(isSpeedText(record[4])) << joined(record);
      record.pop_back();
      EXPECT_EQ(record, (Fields{"'z_p", std::to_string(section.start), "0", "0"}))
          << section.name << ": " << joined(record);
      for (const Fields& line : section.lines) {
        if (!hasPosition(line)) continue;
        const long position = std::stol(line.at(1));
        EXPECT_GE(position, last) << section.name << ": " << joined(line);
        EXPECT_LT(position, section.start + length) << section.name << ": " << joined(line);
        last = position;
      }
    }
    // Nothing is left beside the pack but the route: no temporary files.
    std::set<std::string> names = {run.answers.routeName};
    for (const auto& entry : std::filesystem::directory_iterator(TRAKMER_EXAMPLES))
      names.insert(entry.path().filename().string());
    std::string listing;
    for (const std::string& name : names) listing += (listing.empty() ? "" : " ") + name;
    EXPECT_EQ(run.dir.listing(), listing);
  });
}

TEST(ExamplePackRun, ModuleLinesReachTheRouteWithTheirRecords) {
  forEachRun([](const PackRun& run) {
    for (const RouteSection& section : sectionsOf(run.dir.get(run.answers.routeName))) {
      const Module& module = pack().modules.at(section.name);
      EXPECT_EQ(CopyCheck(module, section, stopsAt(module, run.answers.stoppingTrain)).run(), "");
    }
  });
}

// Pairs of main signals of `module` (the positions of their "'sem" lines, the
// second after the first) with nothing between them that could change the
// aspect the first announces: the second must show that aspect.
std::vector<std::pair<long, long>> mainSignalPairs(const Module& module) {
  const std::set<std::string> leaveAspect = {"'sp", "'os", "'szl",   "'z_p",   "'z_z",
                                             "'s",  "//",  "//*lim", "//*rob", "//*spsem"};
  const std::set<std::string> steerNextLine = {"//*sp", "//*os", "//*sbl", "//*sz", "//*szl"};
  std::vector<std::pair<long, long>> pairs;
  long previous = -1;
  for (std::size_t i = 0; i < module.body.size(); ++i) {
    const std::string& word = keyword(module.body[i]);
    if (word == "'sem") {
      const long position = std::stol(module.body[i].at(1));
      if (previous >= 0) pairs.push_back({previous, position});
      previous = position;
    } else if (steerNextLine.count(word) != 0) {
      previous = -1;
      ++i;  // the line it steers is no main signal
    } else if (leaveAspect.count(word) == 0) {
      previous = -1;
    }
  }
  return pairs;
}

// The classes that fields 6 and 7 of a main signal announce.
std::set<int> announcedBy(const Fields& signal) {
  const std::string indication = signal.at(5) + " " + signal.at(6);
  if (indication == "0 1" || indication == "2 1") return {0};
  if (indication == "0 2" || indication == "2 2") return {4, 6};
  if (indication == "5 4" || indication == "2 4") return {10};
  if (indication == "5 0" || indication == "2 5") return {11};
  return {};
}

// The class a main signal shows, from its fields and the sign record before it.
int shownBy(const Fields& signal, const Fields& before) {
  if (signal.at(7) == "1") return 0;
  if (signal.at(5) == "0" || signal.at(5) == "5") return 11;
  const std::string code = before.size() == 7 && before[0] == "'s" ? before[6] : "";
  return code == "195" ? 10 : code == "194" ? 6 : 4;
}

TEST(ExamplePackRun, MainSignalsShowTheAspectAnnouncedBeforeThem) {
  int checked = 0;
  forEachRun([&](const PackRun& run) {
    for (const RouteSection& section : sectionsOf(run.dir.get(run.answers.routeName))) {
      // Each main signal of the section, by its route position, with the line before it.
      std::map<long, std::pair<Fields, Fields>> signals;
      for (std::size_t i = 1; i < section.lines.size(); ++i) {
        const Fields& line = section.lines[i];
        if (keyword(line) == "'sem" && line.size() >= 8 && line[5] != "3" && line[5] != "4")
          signals[std::stol(line[1])] = {line, section.lines[i - 1]};
      }
      for (const auto& [first, second] : mainSignalPairs(pack().modules.at(section.name))) {
        const Fields& announcing = signals.at(section.start + first).first;
        const auto& [signal, before] = signals.at(section.start + second);
        EXPECT_EQ(announcedBy(announcing).count(shownBy(signal, before)), 1u)
            << section.name << ": " << joined(announcing) << " then " << joined(before) << " / "
            << joined(signal);
        ++checked;
      }
    }
  });
  EXPECT_GT(checked, 0);
}

TEST(ExamplePackRun, SoundListTakesOneSectionOfTheTrainsSoundSet) {
  const std::filesystem::path dir = TRAKMER_EXAMPLES;
  const std::map<int, std::string> before = soundSlots(readFile(dir / "dzwieki.dat"));
  forEachRun([&](const PackRun& run) {
    const std::vector<std::string> set =
        dosLines(readFile(dir / (run.answers.stoppingTrain ? "dzw_osob.dat" : "dzw_posp.dat")));
    const std::string after = run.dir.get("dzwieki.dat");
    std::set<std::string> possible;
    for (std::size_t i = 0; i < set.size(); ++i)
      if (isSeparator(set[i])) possible.insert(soundListWith(before, set, i));
    EXPECT_EQ(possible.count(after), 1u) << after;
  });
}

}  // namespace
}  // namespace trakmer

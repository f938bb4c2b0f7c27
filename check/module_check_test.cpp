/*
 * Holds the module check to exact finding texts, and then to the truth of what they claim. The
 * first tests build a module in memory, mostly kHeader and a body, and compare the whole list of
 * findings in compiler style, so that an extra, missing or reordered finding fails as much as a
 * wrong word. A later test hands the findings and the module's text to falseClaims, which returns
 * the claims that a replay of the line rules does not bear out. The last test feeds it claims that
 * must fail, so that its empty answer carries weight.
 */
#include "check/module_check.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "check/compiler_style.h"
#include "testing/claim_replay.h"
#include "testing/module_maker.h"

namespace trakmer {
namespace {

// Module lines as an author writes them, blanks between fields, with CR LF.
std::string lines(std::initializer_list<std::string_view> texts) {
  // For the reader a CR ends a line, so each text adds exactly one line, and the line numbers in
  // the expected findings can be counted off the list. A text that held a CR itself would shift
  // them.
  std::string bytes;
  for (std::string_view text : texts) bytes += std::string(text) + "\r\n";
  return bytes;
}

const std::string kHeader = lines({"// notes", "//*dlugosc 2", "//*stac 0"});

// Runs the check on `bytes` with a fresh reader and gives one text for each diagnostic; a note is
// an entry of its own after its warning. The name given to the reader is the "m.dat" that the
// expected texts begin with.
std::vector<std::string> findings(const std::string& bytes, ModuleUse use = {}) {
  TextReader module = TextReader::fromString(bytes, "m.dat");
  CollectedDiagnostics diagnostics;
  checkModule(module, use, diagnostics);
  return compilerStyle(diagnostics.all);
}

// A body and the findings it must give, in line order. An empty list is a real expectation: it
// marks a near neighbour of a reported case on which the check has to stay silent.
struct Case {
  const char* name;
  std::string body;  // after kHeader, whose last line is line 3
  std::vector<std::string> findings;
};

TEST(CheckModule, GoodModuleHasNoFindings) {
  EXPECT_EQ(findings(kHeader + lines({"'sem 1000 1 3 0 2 2 3", "//*sp 0", "'sp 2000 1 3 0 1 144 3",
                                      "//*lim", "'s 3000 1 3 0 1 56", "'z_p 4000 1 0 100", "//% 30",
                                      "'z_z 5000 1", "//**", "'z_p 6000 1 0 110", "// a comment"})),
            std::vector<std::string>{});
}

// Line numbers go beyond 32 bits: a module read as if 2^31 - 1 lines came
// before it, through every walk of the rules.
TEST(CheckModule, LineNumbersPastThirtyTwoBitsStayRight) {
  TextReader module = TextReader::fromString(kHeader + lines({"'x 5", "//*sp"}), "m.dat");
  // Has to come before the check, which stores line numbers as it reads. The offset must also
  // outlast the rewinds that checkHeader and checkBody make, or the later passes would number the
  // lines from 1 again.
  module.countLinesAfter(std::numeric_limits<std::int32_t>::max());
  CollectedDiagnostics diagnostics;
  checkModule(module, {}, diagnostics);
  // 2147483647 + 5 = 2147483652. A line number squeezed into 32 signed bits on the way would come
  // out negative, as -2147483644.
  EXPECT_EQ(compilerStyle(diagnostics.all),
            std::vector<std::string>{"m.dat:2147483652: warning: //*sp on the last line of the "
                                     "module: it has no signal to steer and writes nothing"});
}

// The cases on short lines show when a store is lost. A store right after the last field lengthens
// the line, so a 'sem line of 5 fields takes field 6, then 7 and 8, and gives no finding. One of 4
// fields leaves a gap at field 5 and loses all three. The repeater line of 5 fields loses its
// field 7, and with 6 fields it would be long enough.
TEST(CheckModule, ReportsWhatTheRulesWouldDoInstead) {
  const Case cases[] = {
      {"directive on the last line",
       lines({"'x 5", "//*sp"}),
       {"m.dat:5: warning: //*sp on the last line of the module: it has no signal to steer and "
        "writes nothing"}},
      {"limit directive on the last line",
       lines({"//*lim"}),
       {"m.dat:4: warning: //*lim on the last line of the module: it has no sign to steer and "
        "writes only itself"}},
      {"a comment below a directive",
       lines({"//*sbl", "// blok", "'sem 1 1 3 0 2 2 3"}),
       // The rule that fetches a line shifts its position, whatever it begins with.
       {"m.dat:5: warning: position \"blok\" is no whole number: it counts as 0, the module's "
        "start",
        "m.dat:5: warning: \"//\" below //*sbl (line 4) is taken as the block signal: a comment "
        "or directive cannot be one"}},
      {"a line below a directive that rewrites its keyword first",
       lines({"//*sp", "'os 10 1 3 0 1 1 3", "//*sbl", "'os 20 1 3 0 1 1 3"}),
       {}},
      {"a line below a directive that leaves its keyword",
       lines({"//*sbl 3", "'os 10 1 3 0 1 1 3", "//*spsem 4", "'sz 20 1 3 0 1 1 3"}),
       {"m.dat:5: warning: \"'os\" below //*sbl: after the directive's rule, the repeater rule "
        "applies to this line as well",
        "m.dat:7: warning: \"'sz\" below //*spsem: after the directive's rule, the substitute "
        "signal rule applies to this line as well"}},
      {"short lines that the rules lengthen",
       lines({"//*sbl", "'sem 10 1 3 0", "'sem 20 1 3 0", "'sp 30 1 3 0 1", "//*szl",
              "'szl 40 1 3 0 1"}),
       {}},
      {"short signal and sign lines",
       lines({"'sem 10 1 3", "'os 20 1 3 0", "//*szl", "'szl 30 1"}),
       {"m.dat:4: warning: line of 4 fields taken as a main signal: the texts that its rule "
        "stores into fields 6, 7 and 8 lie beyond the line's end and are not written",
        "m.dat:4: note: give the line at least 5 fields, with placeholders such as 0 for those the "
        "rule fills",
        "m.dat:5: warning: line of 5 fields taken as a repeater: the text that its rule stores "
        "into field 7 lies beyond the line's end and is not written where it shows 110 km/h",
        "m.dat:5: note: give the line at least 6 fields, with placeholders such as 0 for those the "
        "rule fills",
        "m.dat:7: warning: line of 3 fields taken as the line speed sign: the text that its rule "
        "stores into field 7 lies beyond the line's end and is not written",
        "m.dat:7: note: give the line at least 6 fields, with placeholders such as 0 for those the "
        "rule fills"}},
      {"an unclosed block",
       lines({"//% 40", "'z_z 5 1", "'x 7"}),
       {"m.dat:4: warning: //% block without //**: where it is dropped, the rest of the module "
        "(to line 6) goes with it"}},
      {"a zone left open",
       lines({"'z_p 10 1 0 60", "'z_p 20 1 0 110", "'z_p 30 1 0 40"}),
       {"m.dat:6: warning: the module's 'z_p lines leave a limit zone open at its end: the first "
        "'z_p line of the module after it closes that zone instead of opening one, and from there "
        "on every 'z_p line does the opposite of what it is written for"}},
      {"zone lines without a speed",
       lines({"'z_p 10 1 0", "'z_p 20 1 0 110", "'z_p 30 1 0 6,0", "'z_p 40 1 0"}),
       {"m.dat:4: warning: 'z_p line without field 5: where this line opens a limit zone, the "
        "zone's limit is 0 km/h, a stop",
        "m.dat:6: warning: speed \"6,0\" in field 5 is no number: where this line opens a limit "
        "zone, the zone's limit is 0 km/h, a stop"}},
      {"lines below directives that their rules cannot use",
       lines({"//*sp", "'tor 10 1 3 0 1435", "'sp 20 1 3 0 1 144 3", "//*spsem 4",
              "'tor 30 1 3 0 1435", "'sem 40 1 3 0 2 2 3", "//*spsem 4", "'s 50 1 3 0 1 144"}),
       {"m.dat:5: warning: \"'tor\" below //*sp (line 4) is no signal or sign line, but its rule "
        "takes it as the distant signal: it goes into the route as \"'sem\" where it shows 40 "
        "km/h, 60 km/h, 100 km/h, and as \"'s\" where it shows 110 km/h; the line meant is likely "
        "line 6 (\"'sp\")",
        "m.dat:8: warning: \"'tor\" below //*spsem (line 7) is no signal or sign line, but its "
        "rule takes it as the main signal: it goes into the route as \"'tor\"; the line meant is "
        "likely line 9 (\"'sem\")",
        "m.dat:11: warning: \"'s\" below //*spsem (line 10) is taken as the main signal, but its "
        "rule shows nothing on such a line: it goes into the route as \"'s\""}},
      {"zone speeds",
       lines({"'z_p 10 1 0 2600", "'z_p 20 1 0 1e12", "'z_p 30 1 0 1e12"}),
       {"m.dat:4: warning: speed \"2600\" in field 5 gives a limit of 40 km/h where this line "
        "opens a zone: its tenth is kept in 8 bits",
        "m.dat:5: warning: speed \"1e12\" in field 5 is too large: this line closes a limit zone "
        "here, but the run stops with code 207 wherever it opens one",
        "m.dat:6: error: speed \"1e12\" in field 5 is too large: the run stops with code 207 where "
        "this line opens a limit zone"}},
      {"chances",
       lines({"//% 150", "//**", "//% 300", "//**", "//%", "//**"}),
       {"m.dat:4: warning: chance 150 above 100: the block is always kept",
        "m.dat:6: warning: chance 300 is kept in 8 bits: it counts as 44",
        "m.dat:8: warning: //% without a whole number as its chance: its block is never kept"}},
      // The directive's rule takes the line: no block opens, and its chance means nothing.
      {"a chance line below a directive",
       lines({"//*sp", "//%"}),
       {"m.dat:5: warning: \"//%\" below //*sp (line 4) is taken as the distant signal: a comment "
        "or directive cannot be one"}},
      {"announced classes",
       lines({"//*spsem 5", "'sem 1 1 3 0 2 2 3", "//*os 260", "'os 2 1 3 0 1 1 3"}),
       {"m.dat:4: warning: //*spsem value \"5\" is no class that a signal shows (0, 1, 3, 4, 6, 9, "
        "10 or 11)",
        "m.dat:6: warning: //*os value \"260\" is kept in 8 bits: it counts as 4"}},
      {"positions and keywords",
       lines({"'sem 12.5 1 3 0 2 2 3", "'Sem 10 1 3 0 2 2 3", "'semm 10 1 3 0 2 2 3", "//*spp",
              "'xyz 5"}),
       {"m.dat:4: warning: position \"12.5\" is no whole number: it counts as 0, the module's "
        "start",
        "m.dat:5: warning: keyword \"'Sem\" differs from \"'sem\" only in letter case: no rule "
        "takes it, and the line is copied with its position shifted",
        "m.dat:6: warning: keyword \"'semm\" is one character from \"'sem\": no rule takes it, and "
        "the line is copied with its position shifted",
        "m.dat:7: warning: keyword \"//*spp\" is one character from \"//*sp\": no rule takes it, "
        "and the line is copied with its position shifted"}},
      {"typos of every length and of each edit",
       lines({"'se 10 1 3 0 2 2 3", "os 20 1 3 0 1 1 3", "/*sbl", "//*spsme 4", "'zp 30 1 0 60",
              "'s 40 1 3 0 1 56", "// 's 50", "/// ---", "//*spsem", "'sme 60 1 3 0 2 2 3"}),
       {"m.dat:4: warning: keyword \"'se\" is one character from \"'sem\", \"'sp\" or \"'sz\": no "
        "rule takes it, and the line is copied with its position shifted",
        "m.dat:5: warning: keyword \"os\" is one character from \"'os\": no rule takes it, and the "
        "line is copied with its position shifted",
        "m.dat:6: warning: keyword \"/*sbl\" is one character from \"//*sbl\": no rule takes it, "
        "and the line is copied with its position shifted",
        "m.dat:7: warning: keyword \"//*spsme\" is \"//*spsem\" with two neighbouring characters "
        "swapped: no rule takes it, and the line is copied with its position shifted",
        "m.dat:8: warning: keyword \"'zp\" is one character from \"'sp\" or \"'z_p\": no rule "
        "takes it, and the line is copied with its position shifted",
        "m.dat:13: warning: keyword \"'sme\" is \"'sem\" with two neighbouring characters swapped: "
        "no rule takes a line by it; the rule of //*spsem (line 12) above it takes this one",
        "m.dat:13: warning: \"'sme\" below //*spsem (line 12) is no signal or sign line, but its "
        "rule takes it as the main signal: it goes into the route as \"'sme\""}},
      {"typos in a block that no draw keeps", lines({"//% 0", "'sme 10 1 3 0 2 2 3", "//**"}), {}},
      {"keywords met again",
       lines({"'tor 1", "'a 1", "'b 1", "'c 1", "'d 1", "'semm 2", "'tor 3", "'semm 4"}),
       {"m.dat:9: warning: keyword \"'semm\" is one character from \"'sem\": no rule takes it, and "
        "the line is copied with its position shifted",
        "m.dat:11: warning: keyword \"'semm\" is one character from \"'sem\": no rule takes it, "
        "and the line is copied with its position shifted"}},
      {"cut lines",
       lines({"'x 1 " + std::string(20, 'a'), std::string(300, 'b')}),
       {"m.dat:4: warning: 1 field is longer than 15 characters: each keeps its first 15",
        "m.dat:5: warning: line longer than 255 characters: the characters after the 255th are "
        "dropped",
        "m.dat:5: warning: 1 field is longer than 15 characters: each keeps its first 15"}},
  };
  for (const Case& c : cases) EXPECT_EQ(findings(kHeader + c.body), c.findings) << c.name;
}

// What a zone left open does depends on what follows the module.
TEST(CheckModule, ZoneLeftOpenSaysWhatFollowsTheModule) {
  // A single 'z_p line opens a zone that no second one closes, so the zone is open at the end for
  // each of the uses below, and only the wording may differ.
  const std::string module = kHeader + lines({"'z_p 10 1 0 60"});
  // The start that the three texts share; what follows it depends on the use.
  const std::string open =
      "m.dat:4: warning: the module's 'z_p lines leave a limit zone open at its end: ";
  // Stands alone for a module that others follow, and after "elsewhere" for one that is used in
  // both places. The default ModuleUse gives this text too, as the case "a zone left open" shows.
  const std::string swapped =
      "the first 'z_p line of the module after it closes that zone instead of opening one, and "
      "from there on every 'z_p line does the opposite of what it is written for";
  // `ordinary` is not named in these initializers and keeps its default. The length in kHeader is
  // 2, so no finding about length 0 could join the list in any case.
  const struct {
    ModuleUse use;
    std::string finding;
  } cases[] = {
      {{.end = true, .beforeOthers = false}, open + "the route ends inside the zone"},
      {{.end = false, .beforeOthers = true}, open + swapped},
      {{.end = true, .beforeOthers = true},
       open + "as an end module, the route ends inside the zone; elsewhere " + swapped},
  };
  for (const auto& c : cases) {
    // The list must hold this one finding and nothing else. Its text also serves as the name of
    // the case.
    EXPECT_EQ(findings(module, c.use), std::vector<std::string>{c.finding}) << c.finding;
  }
}

// These cases bring their own header lines, so kHeader is not put before them and numbers count
// from the case's first line. When a header line is missing, the error must stand alone, since the
// body is then not checked. Without a length line it is placed on the last line, here 2, and
// without a station line on the length line, here 1.
TEST(CheckModule, ReportsTheHeaderAsTheCopierReadsIt) {
  const struct {
    const char* name;
    std::string bytes;
    ModuleUse use;
    std::vector<std::string> findings;
  } cases[] = {
      {"no length line",
       lines({"//*stac 0", "'sem 1"}),
       {},
       {"m.dat:2: error: no length line \"//*dlugosc\": the length is read from the last line, and "
        "no line of the module reaches the route"}},
      {"no station line",
       lines({"//*dlugosc 1", "'sem 1"}),
       {},
       {"m.dat:1: error: no station line \"//*stac\" or \"//*stacja\" after the length line: no "
        "line of the module reaches the route"}},
      {"values that wrap or are no numbers",
       lines({"//*dlugosc 300", "//*stacja x"}),
       {},
       {"m.dat:1: warning: length 300 is kept in 8 bits: it counts as 44",
        "m.dat:2: warning: station code \"x\" is no whole number: it counts as 0"}},
      {"a typo of a header keyword, and the header further down",
       lines({"/*stac 1", "//*dlugosc 1", "//*stac 2", "//*dlgosc 5", "//*stacja 0"}),
       {},
       {"m.dat:1: warning: keyword \"/*stac\" is one character from \"//*stac\": the header's "
        "search passes over this line, and reads the station code from line 3",
        "m.dat:4: warning: keyword \"//*dlgosc\" is one character from \"//*dlugosc\": no rule "
        "takes it, and the line is copied with its position shifted"}},
      {"a typo of the station keyword, and a station line in the body",
       lines({"//*dlugosc 1", "//*sta 2", "'sem 1", "//*stac 7"}),
       {},
       {"m.dat:2: warning: keyword \"//*sta\" is one character from \"//*stac\": the header's "
        "search passes over this line, and reads the station code from line 4"}},
      {"length 0 in an ordinary list",
       lines({"//*dlugosc 0", "//*stac 0"}),
       {true},
       {"m.dat:1: warning: length 0 in an ordinary list: the module adds nothing to the route's "
        "length"}},
  };
  // Length 300 is expected as 300 - 256 = 44, the same wrap as for the chances and classes of the
  // body.
  for (const auto& c : cases) EXPECT_EQ(findings(c.bytes, c.use), c.findings) << c.name;
}

// Every finding's claim, replayed through the line rules, holds: for the
// modules of the tests above, the example pack's, and random ones.
TEST(CheckModule, EveryFindingSaysWhatTheGeneratorDoes) {
  // Modules written by hand, with several findings packed into each so that they can affect one
  // another. The last has no length line, which brings in the claim that nothing is copied.
  std::vector<std::string> modules = {
      kHeader + lines({"//*sp", "'os 10 1 3 0 1 1 3", "//*sbl 3", "'os 20 1 3 0 1 1 3",
                       "//*spsem 4", "'sz 30 1 3 0 1 1 3", "'sem 40 1 3", "'os 50 1 3 0", "//*szl",
                       "'szl 60 1", "//% 40", "'z_z 70 1", "//*lim"}),
      kHeader + lines({"'z_p 10 1 0 60", "//% 50", "'z_p 20 1 0 110", "//**", "'Sem 30 1", "//**",
                       "'z_p 40 1 0 1e12", "//*sbl", "// blok", "//*os", ""}),
      // A limit sign directive that a block signal directive of no known class leaves
      // as it is runs on the line it fetched, and reads a typo as its sign.
      kHeader + lines({"//*sbl 7", "//*lim", "'sme 10 1 3 0 1 56", "'tor 20 1 3 0 1435"}),
      kHeader + lines({"//*sp", "'tor 10 1 3 0 1435", "//*spsem 4", "'s 50 1 3 0 1 144", "//*lim",
                       "'z_z 60 1", "'z_p 70 1 0", "//*spsem", "'sme 80 1 3 0 2 2 3", "//% 30",
                       "'sz 90 1 3 0 4 2 3", "'os 100 1 3 0", "//**", "'z_p 110 1 0 6,0"}),
      lines({"//*stac 0", "'sem 1"}),
  };
  // The names are relative to TRAKMER_EXAMPLES, a macro that the build has to define as a string.
  for (const char* name : {"pocz0a.dat", "szlak0b.dat", "stacja0a.dat", "szlak1a.dat",
                           "szlak1b.dat", "stacja1a.dat", "konc1b.dat"}) {
    TextReader file(std::string(TRAKMER_EXAMPLES) + "/" + name, FilePlaces{});
    // The replay needs the module as text, not as a reader, so the file is put together again line
    // by line, with the CR LF that the reader takes as a line end.
    std::string bytes;
    // One char more than the 255 that readTextLine is asked for below. The count it returns, not a
    // terminator, sets the length of each string.
    char text[256];
    while (!file.atEnd()) bytes += std::string(text, file.readTextLine(text, 255)) + "\r\n";
    modules.push_back(bytes);
  }
  // The seeds are fixed numbers, so each run asks makeModule for the same 300 modules and a
  // failure can be met again.
  for (std::uint64_t seed = 1; seed <= 300; ++seed) {
    modules.push_back(makeModule(seed, {.oversizedSpeed = true}));
  }
  // Counts the findings over all modules, for the test after the loop.
  int findingsHeld = 0;
  for (const std::string& module : modules) {
    // findModuleFindings is called directly here, because the replay needs the claim in each
    // ModuleFinding, which the diagnostics that checkModule reports do not carry.
    TextReader file = TextReader::fromString(module, "m.dat");
    const std::vector<ModuleFinding> found = findModuleFindings(file, {});
    // An empty list means that every claim held. The module's text is printed on a failure, as a
    // random module has no other name to find it by.
    EXPECT_EQ(falseClaims(module, found, 20), std::vector<std::string>{}) << module;
    findingsHeld += static_cast<int>(found.size());
  }
  // Without findings there would be no claims to prove false, and the loop would pass without
  // testing anything. The 5 modules written by hand, 7 examples and 300 random ones must give more
  // than 300 together.
  EXPECT_GT(findingsHeld, 300);  // the random modules have plenty to say
}

// A claim holds only where some copy meets what it claims: of a line that no
// copy reaches, every kind of claim fails.
TEST(ClaimReplay, EveryKindOfClaimFailsWhereNoCopyMeetsIt) {
  // Line 5 lies in a block that no draw keeps.
  const std::string module = kHeader + lines({"//% 0", "'sem 10 1 3 0 2 2 3", "//**"});
  using Kind = Claim::Kind;
  // The kinds are listed by hand, so a new member of Claim::Kind is not tried here until it is
  // added.
  for (const Kind kind :
       {Kind::copiedAsItIs, Kind::takenAsTarget, Kind::takenAs, Kind::alsoApplies,
        Kind::fieldsNotWritten, Kind::writesNothing, Kind::writesOnlyItself, Kind::restDropped,
        Kind::zonesShift, Kind::zoneLeftOpen, Kind::zoneLimitFromLine, Kind::closesZone,
        Kind::stopsRun, Kind::blockNeverKept, Kind::blockAlwaysKept, Kind::nestedBlockEnds,
        Kind::positionIsStart}) {
    const ModuleFinding finding{{"m.dat", 5, Severity::warning, "claim"},
                                {.kind = kind, .line = 5, .from = 5, .fields = 0x40, .to = 6}};
    // One claim goes in and must come back as false. The number of the kind is printed on a
    // failure, since the loop gives no other sign of which one it was.
    EXPECT_EQ(falseClaims(module, {finding}, 5).size(), 1u) << static_cast<int>(kind);
  }
}

}  // namespace
}  // namespace trakmer

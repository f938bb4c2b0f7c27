/*
 * Feeds small files, given as strings, to the two sound checks and compares the complete output
 * with the expected lines. Each test walks a table of cases through findings(), which runs one
 * check and returns its diagnostics as text. An empty list of findings means that the file must
 * pass without a warning.
 */
#include "check/sound_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/compiler_style.h"

namespace trakmer {
namespace {

// Takes the check as a parameter so that both tests share it. `name` becomes the reader's name and
// so the start of each expected line.
template <typename Check>
std::vector<std::string> findings(Check check, const std::string& bytes, const char* name) {
  TextReader file = TextReader::fromString(bytes, name);
  CollectedDiagnostics diagnostics;
  check(file, diagnostics);
  return compilerStyle(diagnostics.all);
}

// One file and everything the check must say about it, in order: the vectors are compared whole,
// so an extra, missing or moved warning fails the case.
struct Case {
  const char* name;
  std::string bytes;
  std::vector<std::string> findings;
};

TEST(CheckSoundList, ReportsNumbersAndNamesAsTheSoundSetUpReadsThem) {
  // -244 names slot 12 because -244 + 256 = 12. The long name has 16 characters but is expected
  // with 15, so it reaches the check already shortened, and 12 of them are kept.
  const Case cases[] = {
      {"a good list", "// komentarz\r\n0\ta.wav\r\n19\tb.wav\r\n", {}},
      {"numbers",
       "20\ta.wav\r\nx\tb.wav\r\n256\tc.wav\r\n-244\td.wav\r\n",
       {"dzwieki.dat:1: warning: slot number \"20\" names no slot from 0 to 19: the line is "
        "passed over",
        "dzwieki.dat:2: warning: slot number \"x\" is no number: it names slot 0",
        "dzwieki.dat:3: warning: slot number \"256\" names slot 0 by its low 8 bits",
        "dzwieki.dat:4: warning: slot number \"-244\" names slot 12 by its low 8 bits"}},
      {"a long name",
       "3\tbardzo_dlugi.wav\r\n",
       {"dzwieki.dat:1: warning: sound name \"bardzo_dlugi.wa\" is longer than 12 characters: it "
        "is kept as \"bardzo_dlugi\""}},
      {"Unix line ends",
       "0\ta.wav\n1\tb.wav\n",
       {"dzwieki.dat:1: warning: a line end of LF without CR: the sound set-up leaves the list as "
        "it is and sets no sounds"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(findings(checkSoundList, c.bytes, "dzwieki.dat"), c.findings) << c.name;
}

TEST(CheckSoundSet, ReportsSectionsAsTheSoundSetUpReadsThem) {
  const Case cases[] = {
      {"two good sections", "/1\r\na.wav\r\n\r\n/2\r\nb.wav\r\nc.wav\r\n\r\n", {}},
      {"no section",
       "a.wav\r\n",
       {"dzw_osob.dat:1: warning: no section line (a line whose first field begins with \"/\"): "
        "the sound set-up sets no sounds for this train"}},
      {"a section without lines",
       "/1\r\n/2\r\na.wav\r\n\r\n",
       {"dzw_osob.dat:1: warning: section without lines: its first sound is the next section "
        "line 2"}},
      {"a section line at the end",
       "/1\r\na.wav\r\n\r\n/2\r\n",
       {"dzw_osob.dat:4: warning: section line on the last line: its section wraps to the first "
        "lines of the file"}},
      {"a short section runs into the next",
       "/1\r\na.wav\r\nb.wav\r\n/2\r\nc.wav\r\n\r\n",
       {"dzw_osob.dat:4: warning: section line read as a sound of the section at line 1: end a "
        "short section with an empty line"}},
      {"a long name",
       "/1\r\nbardzo_dlugi.wav\r\n\r\n",
       {"dzw_osob.dat:2: warning: sound name longer than 12 characters: it is read as "
        "\"bardzo_dlugi\""}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(findings(checkSoundSet, c.bytes, "dzw_osob.dat"), c.findings) << c.name;
}

}  // namespace
}  // namespace trakmer

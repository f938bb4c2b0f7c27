/*
 * Checks loading and saving of the sound list together, by comparing the bytes that come out with
 * those expected. Both tests go through rewritten, which loads into a table already full of other
 * names and then saves it. One test takes lists that must load without a warning, the other takes
 * numbers that select no slot and compares the warnings word for word.
 */
#include "sound/sound_list.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace trakmer {
namespace {

// The bytes saveSoundList writes for the list `bytes` as loadSoundList reads it
// into a table that held other names before; warnings go to `err`.
std::string rewritten(const std::string& bytes, std::ostream& err) {
  SoundTable table;
  // A slot the list does not name would come out as stale.wav if loading did not empty the table
  // first.
  for (SoundName& slot : table.slots) slot = "stale.wav";
  TextReader reader = TextReader::fromString(bytes, "dzwieki.dat");
  ConsoleDiagnostics diagnostics(err);
  loadSoundList(table, reader, diagnostics);
  std::string written;
  TextWriter writer(&written);
  saveSoundList(table, writer);
  return written;
}

struct ListCase {
  const char* name;
  std::string bytes;
  std::string written;
};

TEST(SoundList, RewritesEachSlotOnceInSlotOrder) {
  // $0F is hexadecimal 15, and -246 + 256 = 10, so these lines land in slots 15 and 10. A tab
  // follows each written name, however the input was spaced.
  const ListCase cases[] = {
      {"empty file writes nothing", "", ""},
      {"slot order, not file order", "19\tz.wav\r\n0\ta.wav\r\n7\tm.wav\r\n",
       "0\ta.wav\t\r\n7\tm.wav\t\r\n19\tz.wav\t\r\n"},
      {"later line replaces", "4\tstary.wav\r\n4\tnowy.wav\r\n", "4\tnowy.wav\t\r\n"},
      {"empty name empties the slot", "4\tstary.wav\r\n4\t\r\n", ""},
      {"low 8 bits select the slot", "259\ta.wav\r\n$0F\tb.wav\r\n-246\tc.wav\r\n",
       "3\ta.wav\t\r\n10\tc.wav\t\r\n15\tb.wav\t\r\n"},
      {"fields after the name are dropped", "  7   a.wav  x y\r\n", "7\ta.wav\t\r\n"},
      {"at sign ends the name", "8\tab@cd\r\n9 @x\r\n", "8\tab\t\r\n"},
      {"Ctrl-Z ends the list",
       "1\ta.wav\r\n\x1a"
       "2\tb.wav\r\n",
       "1\ta.wav\t\r\n"},
  };
  for (const ListCase& c : cases) {
    std::ostringstream err;
    const std::string written = rewritten(c.bytes, err);
    EXPECT_EQ(written, c.written) << c.name;
    EXPECT_EQ(err.str(), "") << c.name;
    // The program reads its own output back to the same list on the next run.
    EXPECT_EQ(rewritten(written, err), written) << c.name;
  }
}

TEST(SoundList, NumberWithoutSlotIsPassedOverWithOneWarning) {
  std::ostringstream err;
  EXPECT_EQ(rewritten("20\ta.wav\r\n3\tb.wav\r\n\r\n-1\tc.wav\r\n276\td.wav\r\n", err),
            "3\tb.wav\t\r\n");
  EXPECT_EQ(err.str(),
            "trakmer: dzwieki.dat: line 1: sound number \"20\" outside the range 0..19, the line "
            "is passed over\r\n"
            "trakmer: dzwieki.dat: line 4: sound number \"-1\" outside the range 0..19, the line "
            "is passed over\r\n"
            "trakmer: dzwieki.dat: line 5: sound number \"276\" outside the range 0..19, the line "
            "is passed over\r\n");
}

}  // namespace
}  // namespace trakmer

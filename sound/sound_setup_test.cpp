/*
 * Tests the choice of a section from a sound set and its transfer into the sound list, at three
 * depths. rewrite runs load, applySoundSet and save on strings in memory. The SeekRandomSection
 * tests drive the search by itself, over the whole range of draws and over files without a
 * separator. SoundSetupTest runs soundSetup on real files in a temporary current directory. A
 * ScriptedRandom supplies the draws, so that each case decides which section is taken.
 */
#include "sound/sound_setup.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "testing/scratch_dir.h"
#include "testing/scripted_random.h"

namespace trakmer {
namespace {

// The sound list `list` rewritten with the section of `soundSet` that `draw`
// chooses, or "(no section)" when the sound set has none.
std::string rewrite(const std::string& list, const std::string& soundSet, std::uint16_t draw) {
  SoundTable table;
  CollectedDiagnostics diagnostics;
  TextReader listReader = TextReader::fromString(list, "dzwieki.dat");
  loadSoundList(table, listReader, diagnostics);
  TextReader setReader = TextReader::fromString(soundSet, "dzw_osob.dat");
  ScriptedRandom source{draw};
  if (!applySoundSet(table, setReader, source)) return "(no section)";
  std::string written;
  TextWriter writer(&written);
  saveSoundList(table, writer);
  return written;
}

// A list with a slot outside the section and old names in every section slot.
const std::string kOldList =
    "1\tsilnik.wav\r\n11\tstary11.wav\r\n15\tstary15.wav\r\n16\tstary16.wav\r\n"
    "17\tstary17.wav\r\n18\tstary18.wav\r\n19\tstary19.wav\r\n";
// A section that sets slot 11 and empties slot 15.
const std::string kShortSet = "/a\r\nn11.wav\r\n\r\n";

struct RewriteCase {
  const char* name;
  std::string list;
  std::string soundSet;
  // Counts from 0, while seekRandomSection adds 1: a draw of 5 is n = 6.
  std::uint16_t draw;
  std::string written;
};

TEST(SoundListRewrite, TakesTheChosenSectionAndKeepsTheOtherSlots) {
  // With three separators, draw 5 makes 5 % 3 + 1 = 3 skips; the third separator is the last line,
  // so the section starts at the top of the file and "/1" itself lands in slot 11. The run of
  // slots tests the first character of the whole line, not field 1, so "  /b" is stored as a name
  // and the run goes on, although the search would take that line for a separator.
  const RewriteCase cases[] = {
      {"one section", kOldList,
       "/osobowy\r\nn11.wav\r\nn15.wav\r\nn16.wav\r\nn17.wav\r\nn18.wav\r\nn19.wav\r\n", 41,
       "1\tsilnik.wav\t\r\n11\tn11.wav\t\r\n15\tn15.wav\t\r\n16\tn16.wav\t\r\n"
       "17\tn17.wav\t\r\n18\tn18.wav\t\r\n19\tn19.wav\t\r\n"},
      {"three names then an empty line", kOldList,
       "/a\r\nn11.wav\r\nn15.wav\r\nn16.wav\r\nn17.wav\r\n\r\nn19.wav\r\n", 0,
       "1\tsilnik.wav\t\r\n11\tn11.wav\t\r\n15\tn15.wav\t\r\n16\tn16.wav\t\r\n"
       "17\tn17.wav\t\r\n19\tstary19.wav\t\r\n"},
      {"three names then the next separator", kOldList,
       "/a\r\nn11.wav\r\nn15.wav\r\nn16.wav\r\nn17.wav\r\n/nastepna-sekcja\r\nx.wav\r\n", 0,
       "1\tsilnik.wav\t\r\n11\tn11.wav\t\r\n15\tn15.wav\t\r\n16\tn16.wav\t\r\n"
       "17\tn17.wav\t\r\n18\t/nastepna-se\t\r\n19\tstary19.wav\t\r\n"},
      {"blanks before the slash do not end the run", kOldList,
       "/a\r\nn11.wav\r\nn15.wav\r\nn16.wav\r\n  /b\r\nn18.wav\r\nn19.wav\r\n", 0,
       "1\tsilnik.wav\t\r\n11\tn11.wav\t\r\n15\tn15.wav\t\r\n16\tn16.wav\t\r\n"
       "17\t  /b\t\r\n18\tn18.wav\t\r\n19\tn19.wav\t\r\n"},
      {"more than five names", kOldList,
       "/a\r\nn11.wav\r\nn15.wav\r\nn16.wav\r\nn17.wav\r\nn18.wav\r\nn19.wav\r\nn20.wav\r\n"
       "n21.wav\r\n",
       0,
       "1\tsilnik.wav\t\r\n11\tn11.wav\t\r\n15\tn15.wav\t\r\n16\tn16.wav\t\r\n"
       "17\tn17.wav\t\r\n18\tn18.wav\t\r\n19\tn19.wav\t\r\n"},
      {"end of the file empties the slot being read", kOldList, "/a\r\nn11.wav\r\nn15.wav", 0,
       "1\tsilnik.wav\t\r\n11\tn11.wav\t\r\n15\tn15.wav\t\r\n17\tstary17.wav\t\r\n"
       "18\tstary18.wav\t\r\n19\tstary19.wav\t\r\n"},
      {"separator on the last line reads from the top", kOldList,
       "/1\r\nA.wav\r\n/2\r\nB.wav\r\n/3\r\n", 5,
       "1\tsilnik.wav\t\r\n11\t/1\t\r\n15\tA.wav\t\r\n16\t/2\t\r\n17\tstary17.wav\t\r\n"
       "18\tstary18.wav\t\r\n19\tstary19.wav\t\r\n"},
      {"passed-over list lines",
       "// komentarz\r\n\r\n \t \r\n  @5 x.wav\r\n/7\tx.wav\r\n3\tb.wav\r\n", kShortSet, 0,
       "3\tb.wav\t\r\n11\tn11.wav\t\r\n"},
      {"a word as slot number is slot 0", "syrena\tsyrena.wav\r\n", kShortSet, 0,
       "0\tsyrena.wav\t\r\n11\tn11.wav\t\r\n"},
      {"names cut to 12 characters", "2\tbardzo_dlugi_dzwiek.wav\r\n",
       "/a\r\nhamowanie_awaryjny.wav\r\n\r\n", 0, "2\tbardzo_dlugi\t\r\n11\thamowanie_aw\t\r\n"},
      {"a number without a name", "5\r\n", kShortSet, 0, "5\t\r\n11\tn11.wav\t\r\n"},
  };
  for (const RewriteCase& c : cases)
    EXPECT_EQ(rewrite(c.list, c.soundSet, c.draw), c.written) << c.name;
}

TEST(SeekRandomSection, EveryDrawGivesTheSectionOfTheRing) {
  struct RingFile {
    const char* name;
    std::string bytes;
    // Where the file ends with a separator, this is the first line of the file, as the ring closes
    // there.
    std::array<std::string, 3> firstLines;  // the line after each separator
  };
  const RingFile files[] = {
      {"a name after every separator", "/1\r\nA\r\n/2\r\nB\r\n/3\r\nC\r\n", {"A", "B", "C"}},
      {"last separator ends the file", "top\r\n/1\r\nA\r\n /2\r\nB\r\n\t/3\r\n", {"A", "B", "top"}},
  };
  for (const RingFile& f : files) {
    std::array<int, 3> chosen{};
    // Covers each value the draw from 100 can take. Draws 0, 3, ... 99 are 34 and choose the first
    // section; the other two sections get 33 each.
    for (std::uint16_t draw = 0; draw < 100; ++draw) {
      TextReader reader = TextReader::fromString(f.bytes);
      ScriptedRandom source{draw};
      ASSERT_TRUE(seekRandomSection(reader, source)) << f.name;
      // One reseeding and a single draw with range 100 for each search: more of either would
      // change the sequence of random numbers that follows.
      EXPECT_EQ(source.reseeds, 1) << f.name;
      EXPECT_EQ(source.ranges, std::vector<std::uint16_t>{100}) << f.name;
      char text[12];
      const std::string first(text, reader.readTextLine(text, sizeof text));
      for (int section = 0; section < 3; ++section)
        if (first == f.firstLines[static_cast<std::size_t>(section)]) ++chosen[section];
      // Draw 4 gives n = 5 and (5 - 1) % 3 + 1 = 2 skips, so the second section, index 4 % 3 = 1.
      EXPECT_EQ(first, f.firstLines[draw % 3]) << f.name << ", draw " << draw;
    }
    EXPECT_EQ(chosen, (std::array<int, 3>{34, 33, 33})) << f.name;
  }
}

TEST(SeekRandomSection, FileWithoutSeparatorEndsTheSearch) {
  // In the third file "@" ends the line before the slash, which leaves field 1 empty; in the last
  // one Ctrl-Z ends the data before the slash is reached.
  const std::string files[] = {"", "a.wav\r\n  b.wav\r\n\r\n", "x\r\n@/a\r\n", "\x1a/1\r\n"};
  for (const std::string& bytes : files) {
    TextReader reader = TextReader::fromString(bytes);
    // Must return rather than circle for ever: the second arrival at the end of the data ends the
    // search. Where it leaves the reader does not matter below, since separatorLines rewinds.
    EXPECT_FALSE(skipToSeparator(reader)) << bytes;
    SoundTable table;
    // Slot 11 is the first one readSoundSection stores, so this name would be lost if a section
    // were read in spite of the failed search.
    table.slots[11] = "stary.wav";
    ScriptedRandom source{0};
    EXPECT_FALSE(applySoundSet(table, reader, source)) << bytes;
    EXPECT_EQ(table.slots[11], "stary.wav") << bytes;
  }
  EXPECT_EQ(rewrite(kOldList, "", 0), "(no section)");
}

// Runs each test in a fresh temporary directory as the current directory.
class SoundSetupTest : public testing::Test {
 protected:
  void SetUp() override {
    // Kept before the change, since soundSetup looks for its files in the current directory and
    // TearDown has to lead back.
    oldDirectory_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
  }
  // Runs before the members are destroyed, so the process has left the directory by the time dir_
  // goes.
  void TearDown() override { std::filesystem::current_path(oldDirectory_); }

  void put(const std::string& name, const std::string& bytes) const { dir_.put(name, bytes); }
  std::string get(const std::string& name) const { return dir_.get(name); }
  // Collected in a set, because a directory is listed in no particular order.
  static std::set<std::string> files() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("."))
      names.insert(entry.path().filename().string());
    return names;
  }

  std::ostringstream out_;
  std::ostringstream err_;
  // Has to stay below err_, which it is built on: members are initialised in the order of their
  // declaration.
  ConsoleDiagnostics diagnostics_{err_};

 private:
  ScratchDir dir_;
  std::filesystem::path oldDirectory_;
};

// Differs from what saveSoundList would write: blanks for tabs, a comment line and no final line
// end. A list that still equals these bytes was therefore not rewritten.
const std::string kListOnDisk = "1  silnik.wav\r\n// uwaga\r\n11\tstary.wav";

TEST_F(SoundSetupTest, FastTrainWithoutItsSoundSetLeavesTheListAlone) {
  put("dzwieki.dat", kListOnDisk);
  // The set of the other kind of train is there, so falling back on it would change the list.
  put("dzw_osob.dat", "/o\r\nosob.wav\r\n");
  ScriptedRandom source;  // no draw may be taken
  soundSetup(TrainKind::fast, source, out_, diagnostics_);
  EXPECT_EQ(out_.str(), "Nie ustawiam dzwiekow!!!\r\n");
  EXPECT_EQ(get("dzwieki.dat"), kListOnDisk);
  // The replacement file is set up before the sound set is looked for; the listing shows that
  // nothing of it remains without a commit.
  EXPECT_EQ(files(), (std::set<std::string>{"dzwieki.dat", "dzw_osob.dat"}));
}

TEST_F(SoundSetupTest, MissingSoundListStopsTheRun) {
  put("dzw_osob.dat", "/o\r\nosob.wav\r\n");
  ScriptedRandom source;
  try {
    soundSetup(TrainKind::stopping, source, out_, diagnostics_);
    FAIL() << "no stop";
  } catch (const RunTimeStop& stop) {
    EXPECT_EQ(stop.code, kFileNotFound);
    EXPECT_EQ(stop.place.unit, kSoundUnit);
    // soundSetup gives the places from 0x0100 to reading the list and those from 0x0200 to writing
    // it, so this stop comes from the reading side.
    EXPECT_EQ(stop.place.operation, 0x0101);
  }
  EXPECT_EQ(out_.str(), "");
  EXPECT_EQ(files(), std::set<std::string>{"dzw_osob.dat"});
}

TEST_F(SoundSetupTest, SoundSetWithoutSectionLeavesTheListAlone) {
  put("dzwieki.dat", kListOnDisk);
  put("dzw_osob.dat", "osob.wav\r\n  posp.wav\r\n");
  // One draw is needed even here, because seekRandomSection draws before it counts the separators.
  ScriptedRandom source{0};
  soundSetup(TrainKind::stopping, source, out_, diagnostics_);
  EXPECT_EQ(out_.str(), "Nie ustawiam dzwiekow!!!\r\n");
  EXPECT_EQ(err_.str(), "trakmer: dzw_osob.dat: no section: no line begins with \"/\"\r\n");
  EXPECT_EQ(get("dzwieki.dat"), kListOnDisk);
  EXPECT_EQ(files(), (std::set<std::string>{"dzwieki.dat", "dzw_osob.dat"}));
}

TEST_F(SoundSetupTest, RewritesTheListFromTheSetOfTheTrainKind) {
  const struct {
    TrainKind kind;
    std::string written;
  } cases[] = {
      {TrainKind::stopping, "1\tsilnik.wav\t\r\n11\tosob.wav\t\r\n"},
      {TrainKind::fast, "1\tsilnik.wav\t\r\n11\tposp.wav\t\r\n"},
  };
  for (const auto& c : cases) {
    // Put back for each kind, as the run before has rewritten the list.
    put("dzwieki.dat", kListOnDisk);
    // The empty line after the name empties slot 15 and ends the run, so just slots 1 and 11 are
    // written.
    put("dzw_osob.dat", "/o\r\nosob.wav\r\n\r\n");
    put("dzw_posp.dat", "/p\r\nposp.wav\r\n\r\n");
    ScriptedRandom source{0};
    soundSetup(c.kind, source, out_, diagnostics_);
    EXPECT_EQ(get("dzwieki.dat"), c.written);
    EXPECT_EQ(source.reseeds, 1);
    // Nothing of the rewrite's temporary file stays behind.
    EXPECT_EQ(files(), (std::set<std::string>{"dzwieki.dat", "dzw_osob.dat", "dzw_posp.dat"}));
  }
  // Both streams gather the output of the two runs, so neither success may print a word.
  EXPECT_EQ(out_.str(), "");
  EXPECT_EQ(err_.str(), "");
}

}  // namespace
}  // namespace trakmer

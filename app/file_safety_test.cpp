// Runs of the built program that must destroy nothing the user did not ask
// to replace: route names that reach the pack, names that cannot be written,
// names that differ in letter case, and the sound list. Links, streams and
// limits of Linux are in file_safety_posix_test.cpp.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testing/file_safety_run.h"
#include "testing/system_facts.h"

namespace trakmer {
namespace {

TEST_F(FileSafetyRun, RouteNameThatReachesAFileOfThePackIsRefused) {
  ASSERT_TRUE(std::filesystem::create_directory(dir_.file("sub")));
  const struct {
    std::string output;
    std::string catalogueStart;  // how the catalogue names the start module
    std::string packFile;        // the clash the message names
  } cases[] = {
      {"moduly.dat", "start.dat", "moduly.dat"},
      {"./start.dat", "start.dat", "start.dat"},
      {"sub/../zwykly.dat", "start.dat", "zwykly.dat"},
      {"dzwieki.dat", "start.dat", "dzwieki.dat"},
      {"dzw_osob.dat", "start.dat", "dzw_osob.dat"},
      {"dzw_posp.dat", "start.dat", "dzw_posp.dat"},
      // The catalogue's name is found ignoring letter case, so it is start.dat too.
      {"start.dat", "Start.DAT", "Start.DAT"},
  };
  for (const auto& c : cases) {
    dir_.put("moduly.dat", smallCatalogue(c.catalogueStart));
    expectRefusedAsPackFile(c.output, c.packFile, c.output);
  }
}

// The letter-case rule reads a file for the name that it differs from only in
// case: a route under such a name would be read as the pack file, or make the
// two names clash, whether the pack file is there yet or not.
TEST_F(FileSafetyRun, RouteNameThatDiffersFromAPackFileOnlyInLetterCaseIsRefused) {
  const struct {
    std::string output;
    std::string packFile;  // as the run reads it, and as the message names it
    std::string onDisk;    // its name on disk; empty when there is none
  } cases[] = {
      {"moduly.dat", "moduly.dat", "MODULY.DAT"},
      {"Moduly.dat", "moduly.dat", "MODULY.DAT"},
      {"zwykly.dat", "zwykly.dat", "ZWYKLY.DAT"},
      {"ZWYKLY.DAT", "zwykly.dat", "zwykly.dat"},
      {"dzwieki.dat", "dzwieki.dat", "DZWIEKI.DAT"},
      // With no list to rewrite, the set-up would take the route for it.
      {"DZWIEKI.DAT", "dzwieki.dat", ""},
      {"Dzw_Osob.dat", "dzw_osob.dat", ""},
  };
  for (const auto& c : cases) {
    resetPack();
    if (c.onDisk.empty()) {
      std::filesystem::remove(dir_.file(c.packFile));
    } else {
      std::filesystem::rename(dir_.file(c.packFile), dir_.file(c.onDisk));
    }
    expectRefusedAsPackFile(c.output, c.packFile, c.output + " beside " + c.onDisk);
  }
}

TEST_F(FileSafetyRun, PictureNameThatReachesAFileOfThePackOrTheRouteIsRefused) {
  const auto profile = [](const std::string& picture) {
    return std::vector<std::string>{"-q", "-l",    "0",         "-t",   "o",
                                    "-o", "r.dat", "--profile", picture};
  };
  const auto plot = [](const std::string& picture) {
    return std::vector<std::string>{"--plot", "trasa.dat", "-o", picture};
  };
  const std::string tooLong = std::string(300, 'x') + ".svg";
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {profile("moduly.dat"),
       "moduly.dat: it is the same file as moduly.dat, which the program reads"},
      {profile("dzwieki.dat"),
       "dzwieki.dat: it is the same file as dzwieki.dat, which the program reads"},
      {profile("./start.dat"),
       "./start.dat: it is the same file as start.dat, which the program reads"},
      {profile("DZW_POSP.DAT"),
       "DZW_POSP.DAT: it is the same file as dzw_posp.dat, which the program reads"},
      {profile("r.dat"),
       "r.dat: it is the route file; the picture does not replace it, give another name"},
      {profile("R.DAT"),
       "R.DAT: it is the route file; the picture does not replace it, give another name"},
      {profile(tooLong), tooLong + ": the file name is too long"},
      {plot("moduly.dat"),
       "moduly.dat: it is the same file as moduly.dat of the pack; the picture does not replace "
       "it, give another name"},
      {plot("Zwykly.dat"),
       "Zwykly.dat: it is the same file as zwykly.dat of the pack; the picture does not replace "
       "it, give another name"},
      {plot(tooLong), tooLong + ": the file name is too long"},
      {{"--plot", tooLong}, tooLong + ": the file name is too long"},
  };
  for (const auto& c : cases) {
    resetPack();
    dir_.put("trasa.dat", kSmallRoute);
    const Files before = filesOf(dir_);
    const ProgramRun result = runProgramWithoutInput(TRAKMER_BINARY, dir_.path(), c.arguments);
    const bool picture = c.arguments.front() == "--plot";
    expectRefused(result, before,
                  c.message + (picture ? "; no picture was made" : "; no route was made"),
                  testing::PrintToString(c.arguments));
  }
}

TEST_F(FileSafetyRun, NameLongerThan255CharactersIsRefusedNotCut) {
  ASSERT_TRUE(std::filesystem::create_directory(dir_.file("sub")));
  dir_.put("sub/trasa.dat", kOldRoute);
  // Cut to 255 characters, this name would be sub/././.../trasa.dat.
  std::string directory = "sub";
  for (int i = 0; i < 121; ++i) directory += "/.";
  const std::string name = directory + "/trasa.dat.new";
  ASSERT_EQ((directory + "/trasa.dat").size(), 255u);
  const Files before = filesOf(dir_);
  expectRefused(runWithName(name), before,
                "the route file's name has more than 255 characters; no route was made", name);
  EXPECT_EQ(dir_.get("sub/trasa.dat"), kOldRoute);
}

TEST_F(FileSafetyRun, NamesAreFoundWhateverTheirLetterCase) {
  // A pack copied from Windows: the catalogue and the files disagree on case.
  for (const char* file : {"start.dat", "zwykly.dat", "koniec.dat", "moduly.dat", "dzwieki.dat"})
    std::filesystem::remove(dir_.file(file));
  dir_.put("Moduly.DAT", smallCatalogue("START.dat"));
  dir_.put("Start.dat", kSmallModule);
  dir_.put("ZWYKLY.DAT", kSmallModule);
  dir_.put("koniec.DAT", kSmallModule);
  dir_.put("DZWIEKI.DAT", kOldSounds);
  const ProgramRun result = runWithName("");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(dir_.get("trasa.dat"),
            "//START.dat\r\n'z_p\t0\t0\t0\t110\t\r\n'x\t5\t\r\n"
            "//koniec.dat\r\n'z_p\t100000\t0\t0\t110\t\r\n'x\t100005\t\r\n");
  // The sound list keeps its own name.
  EXPECT_EQ(dir_.get("DZWIEKI.DAT"), kNewSounds);
  EXPECT_EQ(dir_.listing(),
            "DZWIEKI.DAT Moduly.DAT Start.dat ZWYKLY.DAT dzw_osob.dat dzw_posp.dat koniec.DAT "
            "trasa.dat");
}

TEST_F(FileSafetyRun, SeveralNamesThatDifferOnlyInLetterCaseStopWith2) {
  if (dir_.ignoresLetterCase())
    GTEST_SKIP() << "this system keeps no two names that differ only in letter case";
  dir_.put("ZWYKLY.DAT", kSmallModule);
  dir_.put("moduly.dat", smallCatalogue("Zwykly.dat"));
  std::filesystem::remove(dir_.file("start.dat"));
  const Files before = filesOf(dir_);
  const ProgramRun result = runWithName("");
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("trakmer: Zwykly.dat: there is no such file, and several names differ "
                            "from it only in letter case: "),
            std::string::npos)
      << result.err;
  EXPECT_NE(result.err.find("ZWYKLY.DAT"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("zwykly.dat"), std::string::npos) << result.err;
  EXPECT_EQ(filesOf(dir_), before);
}

TEST_F(FileSafetyRun, SoundListThatARewriteWouldDamageIsLeftAlone) {
  const struct {
    const char* name;
    std::string list;
    std::string message;
  } cases[] = {
      {"Unix line ends", "0\tjazda.wav\n11\tstary.wav\n",
       "dzwieki.dat: line 1: a line end LF without CR (the file was saved with Unix line ends); "
       "the list is not rewritten, since it would lose sounds: save the file with CR LF line ends"},
      {"a line of 300 characters", "0\tjazda.wav\r\n1\t" + std::string(298, 'x') + "\r\n",
       "dzwieki.dat: line 2: a line longer than 255 characters; the list is not rewritten, since "
       "it would lose sounds: shorten this line"},
  };
  for (const auto& c : cases) {
    dir_.put("dzwieki.dat", c.list);
    const Files before = filesOf(dir_);
    const ProgramRun result = runWithName("");
    EXPECT_EQ(result.exitCode, 0) << c.name;
    EXPECT_EQ(result.err, "trakmer: " + c.message + "\r\n") << c.name;
    EXPECT_EQ(result.out.substr(result.out.size() - 26), "Nie ustawiam dzwiekow!!!\r\n") << c.name;
    Files after = before;
    after["trasa.dat"] = kSmallRoute;
    EXPECT_EQ(filesOf(dir_), after) << c.name;
  }
}

TEST_F(FileSafetyRun, SoundSetThatCannotBeReadIsNamed) {
  std::filesystem::remove(dir_.file("dzw_osob.dat"));
  ASSERT_TRUE(std::filesystem::create_directory(dir_.file("dzw_osob.dat")));
  const ProgramRun result = runWithName("");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "trakmer: dzw_osob.dat: " + platform::directoryWords() + "\r\n");
  EXPECT_EQ(dir_.get("dzwieki.dat"), kOldSounds);
}

TEST_F(FileSafetyRun, FailedSoundSetUpSaysTheRouteWasWritten) {
  std::filesystem::remove(dir_.file("dzwieki.dat"));
  ASSERT_TRUE(std::filesystem::create_directory(dir_.file("dzwieki.dat")));
  const ProgramRun result = runWithName("");
  EXPECT_EQ(result.exitCode, 5);
  EXPECT_EQ(result.err, "trakmer: dzwieki.dat: " + platform::directoryWords() +
                            "; route trasa.dat written, dzwieki.dat unchanged\r\n");
  EXPECT_EQ(dir_.get("trasa.dat"), kSmallRoute);
}

}  // namespace
}  // namespace trakmer

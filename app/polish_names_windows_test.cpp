// Names with Polish letters on a Polish Windows, where the system's code page
// (1250) is not the console's (852): a name typed in the dialog, given as an
// option, shown in a message, used as a folder, a route to draw and a picture
// to write names the same file each time. Run in a Polish wine prefix by
// run-windows-tests.sh; skipped elsewhere.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "app/console_window.h"
#include "app/run_program.h"
#include "app/small_pack.h"
#include "platform/test_facts.h"

namespace trakmer {
namespace {

// The names as bytes of code page 1250, as the program and its files have them.
const std::string kLodz =
    "\xA3\xF3"
    "d\x9F.dat";                                     // Łódź.dat
const std::string kGdansk = "Gda\xF1sk.dat";         // Gdańsk.dat
const std::string kGdanskUpper = "GDA\xD1SK.DAT";    // GDAŃSK.DAT
const std::string kGdanskPicture = "Gda\xF1sk.svg";  // Gdańsk.svg
const std::string kWorld = "\x8Cwiat";               // Świat
// The same in code page 852, as the console shows them, and in UTF-8.
const std::string kLodzShown =
    "\x9D\xA2"
    "d\xAB.dat";
const std::string kGdanskShown = "Gda\xE4sk.dat";
const std::string kGdanskUtf8 = "Gda\xC5\x84sk.dat";

bool exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

class PolishNames : public testing::Test {
 protected:
  void SetUp() override {
    if (GetACP() != 1250 || GetOEMCP() != 852)
      GTEST_SKIP() << "a Polish Windows has code pages 1250 and 852, this one " << GetACP()
                   << " and " << GetOEMCP() << " (run-windows-tests.sh runs these in a Polish "
                   << "wine prefix)";
    putSmallPack(dir_);
  }

  ProgramRun run(const std::vector<std::string>& arguments) {
    return runProgramWithoutInput(TRAKMER_BINARY, dir_.path(), arguments);
  }
  // A route of 1 km under `name`, seed 1, for a stopping train.
  ProgramRun makeRoute(const std::string& name, std::vector<std::string> more = {}) {
    std::vector<std::string> arguments = {"-q", "-s", "1", "-l", "1", "-t", "o", "-o", name};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return run(arguments);
  }

  ScratchDir dir_;
};

// Fault 1: the console's bytes went to the file functions unconverted.
TEST_F(PolishNames, ANameTypedInTheDialogIsTheNameOnDisk) {
  if (!consoleWindowsShow()) GTEST_SKIP() << "a new console gets no window here: run under Xvfb";
  for (const UINT page : {852u, 65001u}) {
    putSmallPack(dir_);
    ConsoleWindow window("\"" + std::string(TRAKMER_BINARY) + "\"", dir_.path(), "Trakmer 1.91");
    ASSERT_TRUE(window.titled()) << page;
    ASSERT_TRUE(window.join()) << page;
    window.useCodePage(page);
    ASSERT_TRUE(
        window.type(L"1\ro\r\x0141\x00F3"
                    L"d\x017A.dat\r"))
        << page;
    EXPECT_TRUE(ConsoleWindow::poll(20000,
                                    [&] {
                                      return window.lastLine() ==
                                             L"Trasa zapisana w pliku \x0141\x00F3"
                                             L"d\x017A.dat. Nacisnij Enter, aby zamknac okno.";
                                    }))
        << page << ": " << window.screen();
    EXPECT_EQ(window.pressEnterUntilItEnds(), 0u) << page;
    EXPECT_TRUE(exists(dir_.file(kLodz))) << page << ": " << dir_.listing();
    DeleteFileA(dir_.file(kLodz).c_str());
  }
}

// ... and given with -o, the same name was right all along.
TEST_F(PolishNames, ANameGivenAsAnOptionIsTheNameOnDisk) {
  EXPECT_EQ(makeRoute(kLodz).exitCode, 0);
  EXPECT_TRUE(exists(dir_.file(kLodz)));
}

// Fault 2: names in messages came out in the system's code page beside the
// system's words in the console's.
TEST_F(PolishNames, MessagesShowNamesInTheConsolesCodePage) {
  const ProgramRun result = makeRoute("C:\\Brak\\" + kLodz);
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_EQ(result.err,
            "trakmer: C:\\Brak\\" + kLodzShown + ": " + platform::pathNotFoundWords() + "\r\n");
}

// Fault 2 again: the line of --with showed the module's name in the code
// page of Windows, as "modul \xB3\xB9ka0b.dat" reads in 852.
TEST_F(PolishNames, TheWithLineShowsTheModuleInTheConsolesCodePage) {
  const std::string meadow = "\xB3\xB9ka0b.dat";  // łąka0b.dat
  dir_.put("moduly.dat", smallCatalogue(meadow));
  dir_.put(meadow, kSmallModule);
  const ProgramRun result = makeRoute("trasa.dat", {"--with", meadow});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "modul \x88\xA5ka0b.dat na trasie od 0 km do 0.5 km\r\nseed: 1\r\n");
}

// Fault 3: -C of an existing folder with a Polish name stopped with 3.
TEST_F(PolishNames, AFolderWithPolishLettersIsEntered) {
  ASSERT_TRUE(CreateDirectoryA(dir_.file(kWorld).c_str(), nullptr));
  for (const char* name : {"moduly.dat", "start.dat", "zwykly.dat", "koniec.dat", "dzwieki.dat",
                           "dzw_osob.dat", "dzw_posp.dat"})
    ASSERT_TRUE(CopyFileA(dir_.file(name).c_str(), dir_.file(kWorld + "/" + name).c_str(), TRUE));
  EXPECT_EQ(makeRoute("trasa.dat", {"-C", kWorld}).exitCode, 0);
  EXPECT_TRUE(exists(dir_.file(kWorld + "/trasa.dat")));
  const ProgramRun check = run({"--check", "-C", kWorld});
  EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
  EXPECT_NE(check.out.find("7 files read, 0 errors"), std::string::npos) << check.out;
}

// Fault 4: the picture of a route with a Polish name was refused.
TEST_F(PolishNames, TheRouteOfAPolishNameGetsItsPicture) {
  const ProgramRun result = makeRoute(kGdansk, {"--profile", kGdanskPicture});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_TRUE(exists(dir_.file(kGdansk)));
  EXPECT_TRUE(exists(dir_.file(kGdanskPicture)));
}

// Fault 5: --plot wrote its picture under a garbled name and title, and
// could not draw a route in a folder with a Polish name.
TEST_F(PolishNames, PlotNamesAndTitlesThePictureAsTheRouteIs) {
  ASSERT_EQ(makeRoute(kGdansk).exitCode, 0);
  const ProgramRun plot = run({"--plot", kGdansk});
  EXPECT_EQ(plot.exitCode, 0) << plot.err;
  ASSERT_TRUE(exists(dir_.file(kGdanskPicture))) << dir_.listing();
  EXPECT_NE(dir_.get(kGdanskPicture).find("<title>" + kGdanskUtf8 + ": "), std::string::npos);

  ASSERT_TRUE(CreateDirectoryA(dir_.file(kWorld).c_str(), nullptr));
  ASSERT_TRUE(CopyFileA(dir_.file(kGdansk).c_str(), dir_.file(kWorld + "\\z.dat").c_str(), TRUE));
  const std::string inWorld = dir_.path() + "\\" + kWorld + "\\z.dat";
  const ProgramRun distant = run({"--plot", inWorld});
  EXPECT_EQ(distant.exitCode, 0) << distant.err;
  EXPECT_TRUE(exists(dir_.file(kWorld + "\\z.svg")));
}

// Fault 6: the picture replaced the route it was drawn from, with exit 0.
TEST_F(PolishNames, APictureOverItsOwnRouteIsRefused) {
  ASSERT_EQ(makeRoute(kGdansk).exitCode, 0);
  const std::string route = dir_.get(kGdansk);
  for (const std::string& output : {kGdansk, kGdanskUpper, ".\\" + kGdansk}) {
    const ProgramRun result = run({"--plot", kGdansk, "-o", output});
    EXPECT_EQ(result.exitCode, 1) << output;
    EXPECT_NE(result.err.find(": to jest plik trasy"), std::string::npos) << result.err;
    EXPECT_EQ(dir_.get(kGdansk), route) << output;
  }
  EXPECT_EQ(run({"--plot", kGdansk, "-o", kGdansk}).err.rfind("trakmer: " + kGdanskShown + ": ", 0),
            0u);
}

// A module of a Polish name: the gallery's page shows it as the page's
// UTF-8, --without leaves it out, and the seed line names it as the console
// shows it.
TEST_F(PolishNames, AModuleOfAPolishNameInTheGalleryAndLeftOut) {
  std::string catalogue = smallCatalogue();
  const std::string entry = "zwykly.dat\r\n";
  for (std::size_t at = catalogue.find(entry); at != std::string::npos;
       at = catalogue.find(entry, at + entry.size()))
    catalogue.insert(at + entry.size(), kGdansk + "\r\n");
  dir_.put("moduly.dat", catalogue);
  dir_.put(kGdansk, kSmallModule);
  const ProgramRun gallery = run({"--gallery", "4", "-s", "1", "-l", "3", "-t", "o"});
  EXPECT_EQ(gallery.exitCode, 0) << gallery.err;
  EXPECT_NE(dir_.get("galeria.html").find(", " + kGdanskUtf8 + ", "), std::string::npos);
  const ProgramRun leftOut = makeRoute("trasa.dat", {"--without", kGdansk});
  EXPECT_EQ(leftOut.exitCode, 0) << leftOut.err;
  EXPECT_EQ(leftOut.out, "seed: 1 --without " + kGdanskShown + "\r\n");
  EXPECT_EQ(dir_.get("trasa.dat").find(kGdansk), std::string::npos);
}

}  // namespace
}  // namespace trakmer

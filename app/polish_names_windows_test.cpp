// Names with Polish letters on a Polish Windows, where the system's code page
// (1250) is not the console's (852): a name typed in the dialog, given as an
// option, shown in a message, used as a folder, a route to draw and a picture
// to write names the same file each time; the messages in Polish show every
// letter on the console and are written in 1250 where the output is a file.
// Run in a Polish wine prefix by run-windows-tests.sh; skipped elsewhere.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "testing/console_window.h"
#include "testing/process.h"
#include "testing/run_program.h"
#include "testing/small_pack.h"
#include "testing/system_facts.h"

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
const std::string kPack = "M\xF3j pakiet";           // Mój pakiet
// The same in UTF-8.
const std::string kGdanskUtf8 = "Gda\xC5\x84sk.dat";

// `text` in the system's code page (1250), as the program writes its Polish
// where the output is no console.
std::string ansi(const std::wstring& text) {
  std::string bytes(text.size() * 2 + 1, '\0');
  const int size =
      WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                          static_cast<int>(bytes.size()), nullptr, nullptr);
  bytes.resize(static_cast<std::size_t>(size > 0 ? size : 0));
  return bytes;
}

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

// Fault 1: the console's bytes went to the file functions unconverted; and
// a message naming the file showed "?" for a letter that the console's code
// page lacks (the dash of "Łódź–Gdańsk.dat" in 852).
TEST_F(PolishNames, ANameTypedInTheDialogIsTheNameOnDiskAndShowsAsTyped) {
  if (!consoleWindowsShow()) GTEST_SKIP() << "a new console gets no window here: run under Xvfb";
  const platform::ProgramLocale polish(platform::kPolishLocale);
  const std::wstring typed =
      L"\x0141\x00F3"
      L"d\x017A\x2013Gda\x0144sk.dat";
  const std::string onDisk = kLodz.substr(0, 4) + "\x96" + kGdansk;  // Łódź–Gdańsk.dat in 1250
  for (const UINT page : {852u, 1250u, 65001u}) {
    putSmallPack(dir_);
    ConsoleWindow window("\"" + std::string(TRAKMER_BINARY) + "\"", dir_.path(), "Trakmer 1.91");
    ASSERT_TRUE(window.titled()) << page;
    ASSERT_TRUE(window.join()) << page;
    window.useCodePage(page);
    ASSERT_TRUE(window.type(L"1\ro\r" + typed + L"\r")) << page;
    EXPECT_TRUE(ConsoleWindow::poll(20000,
                                    [&] {
                                      return window.lastLine() ==
                                             L"Trasa zapisana w pliku " + typed +
                                                 L". Naci\x015Bnij Enter, aby zamkn\x0105\x0107 "
                                                 L"okno.";
                                    }))
        << page << ": " << window.screen();
    EXPECT_EQ(window.pressEnterUntilItEnds(), 0u) << page;
    EXPECT_TRUE(exists(dir_.file(onDisk))) << page << ": " << dir_.listing();
    DeleteFileA(dir_.file(onDisk).c_str());
  }
}

// ... and given with -o, the same name was right all along.
TEST_F(PolishNames, ANameGivenAsAnOptionIsTheNameOnDisk) {
  EXPECT_EQ(makeRoute(kLodz).exitCode, 0);
  EXPECT_TRUE(exists(dir_.file(kLodz)));
}

// Fault 2: a message written to a file came out in the console's code page
// (852), so that an editor that opens the pack's files as "ANSI" showed its
// names wrong; and messages mixed English into Polish.
TEST_F(PolishNames, RedirectedMessagesAreInTheSystemsCodePage) {
  const ProgramRun english = makeRoute("C:\\Brak\\" + kLodz);
  EXPECT_EQ(english.exitCode, 3);
  EXPECT_EQ(english.err,
            "trakmer: C:\\Brak\\" + kLodz + ": " + platform::pathNotFoundWords() + "\r\n");
  const platform::ProgramLocale polish(platform::kPolishLocale);
  const ProgramRun result = makeRoute("C:\\Brak\\" + kLodz);
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_EQ(result.err, "trakmer: C:\\Brak\\" + kLodz + ": " +
                            platform::pathNotFoundWords(Language::polish) + "\r\n");
}

// A findings list saved from --check names the pack's files and says what
// they hold in the code page of the pack's own files and of Notepad's "ANSI".
TEST_F(PolishNames, ASavedFindingsListIsPolishIn1250) {
  ASSERT_TRUE(CreateDirectoryA(dir_.file(kPack).c_str(), nullptr));
  const std::string missing = "brak\xB9.dat";  // braką.dat
  std::string catalogue = smallCatalogue();
  catalogue.replace(catalogue.find("zwykly.dat"), 10, missing);
  dir_.put(kPack + "\\moduly.dat", catalogue);
  for (const char* name :
       {"start.dat", "zwykly.dat", "koniec.dat", "dzwieki.dat", "dzw_osob.dat", "dzw_posp.dat"})
    ASSERT_TRUE(CopyFileA(dir_.file(name).c_str(), dir_.file(kPack + "\\" + name).c_str(), TRUE));
  const platform::ProgramLocale polish(platform::kPolishLocale);
  const ProgramRun check = run({"--check", "-C", kPack});
  EXPECT_EQ(check.exitCode, 1) << check.err;
  const std::string finding =
      kPack +
      "\\moduly.dat:8: error: " + ansi(L"nie da si\x0119 przeczyta\x0107 pliku modu\x0142u ") +
      "\"" + missing + "\": " + platform::noSuchFileWords(Language::polish) + "\r\n";
  EXPECT_NE(check.out.find(finding), std::string::npos) << check.out;
  EXPECT_TRUE(
      check.out.ends_with(ansi(L"przeczytano 7 plik\x00F3w, 1 b\x0142\x0105"
                               L"d, 0 ostrze\x017C"
                               L"e\x0144\r\n")))
      << check.out;
}

// Where no variable of the environment names a language, Windows' own does.
TEST_F(PolishNames, APolishWindowsSpeaksPolish) {
  platform::setProgramLocale({});
  const ProgramRun help = run({"--help"});
  platform::setProgramLocale(platform::kEnglishLocale);
  EXPECT_EQ(help.out.rfind(ansi(L"U\x017C"
                                L"ycie: trakmer [OPCJA]..."),
                           0),
            0u)
      << help.out;
}

// Fault 2 again: the line of --with showed the module's name on the console
// in the code page of Windows, as "modul \xB3\xB9ka0b.dat" reads in 852.
// Written to a file, the line names the module in the bytes of the catalogue.
TEST_F(PolishNames, TheWithLineShowsTheModuleOnTheConsoleAndAsTheCatalogueHasIt) {
  const std::string meadow = "\xB3\xB9ka0b.dat";  // łąka0b.dat
  dir_.put("moduly.dat", smallCatalogue(meadow));
  dir_.put(meadow, kSmallModule);
  const ProgramRun result = makeRoute("trasa.dat", {"--with", meadow});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "module " + meadow + " on the route from 0 km to 0.5 km\r\nseed: 1\r\n");
  if (!consoleWindowsShow()) GTEST_SKIP() << "a new console gets no window here: run under Xvfb";
  ConsoleWindow window(
      "\"" + std::string(TRAKMER_BINARY) + "\" -q -s 1 -l 1 -t o -o r.dat --with " + meadow,
      dir_.path(), "Trakmer 1.91");
  ASSERT_TRUE(window.titled());
  ASSERT_TRUE(window.join());
  EXPECT_TRUE(ConsoleWindow::poll(20000, [&] {
    return window.screen().find(L"module \x0142\x0105ka0b.dat on the route from 0 km to 0.5 km") !=
           std::wstring::npos;
  })) << window.screen();
  EXPECT_EQ(window.pressEnterUntilItEnds(), 0u);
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
    EXPECT_NE(result.err.find(": it is the route file"), std::string::npos) << result.err;
    EXPECT_EQ(dir_.get(kGdansk), route) << output;
  }
  EXPECT_EQ(run({"--plot", kGdansk, "-o", kGdansk}).err.rfind("trakmer: " + kGdansk + ": ", 0), 0u);
}

// A module of a Polish name: the gallery's page shows it as the page's
// UTF-8, --without leaves it out, and the seed line names it in the system's
// code page, written to a file.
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
  EXPECT_EQ(leftOut.out, "seed: 1 --without " + kGdansk + "\r\n");
  EXPECT_EQ(dir_.get("trasa.dat").find(kGdansk), std::string::npos);
}

}  // namespace
}  // namespace trakmer

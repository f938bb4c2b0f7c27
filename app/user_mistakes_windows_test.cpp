// What Windows users get wrong in a Command Prompt or a .bat file, refused
// before anything is written and explained: names that Windows would not
// keep as typed, cmd's backslash before a closing quote, and a .bat file
// saved in another code page than the console's. Also run in a Polish wine
// prefix, where the .bat file's case is.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "testing/file_safety_run.h"
#include "testing/system_facts.h"

namespace trakmer {
namespace {

// cmd's rule for a backslash before the closing quote, as messages explain it.
const std::string kQuoteHint =
    " (in a Command Prompt a \\ right before a quote, as in \"C:\\Gry\\\", puts the quote into the "
    "name, and the rest of the line becomes part of it: write \"C:\\Gry\" or \"C:\\Gry\\\\\")";

class UserMistakes : public FileSafetyRun {
 protected:
  ProgramRun runWith(const std::vector<std::string>& arguments) {
    return runProgramWithoutInput(TRAKMER_BINARY, dir_.path(), arguments);
  }
};

TEST_F(UserMistakes, NamesThatWindowsCannotKeepAreRefusedBeforeAnythingIsWritten) {
  const struct {
    std::string name;
    std::string why;
  } cases[] = {
      {"Trasa: nowa.dat",
       "a colon: Windows would write the file into a hidden stream of data of the file Trasa, "
       "where nobody finds it"},
      {"trasa?.dat", "the character ? is not allowed in the names of Windows' files"},
      {"trasa.",
       "Windows removes dots and blanks from the end of a file's name: the file would be called "
       "trasa"},
      {"con.dat", "con is the name of a device on Windows, not of a file, with an extension too"},
      {"COM1", "COM1 is the name of a device on Windows, not of a file, with an extension too"},
      {dir_.path() + "\" -q -l 5",
       "the character \" is not allowed in the names of Windows' files" + kQuoteHint},
  };
  const Files before = filesOf(dir_);
  for (const auto& c : cases) {
    const std::string refused = "trakmer: " + c.name + ": " + c.why + "; give another name; ";
    // Given as an option, before the questions; typed at the third, before the route.
    const ProgramRun given = runWith({"-s", "1", "-o", c.name});
    EXPECT_EQ(given.exitCode, 1) << c.name;
    EXPECT_EQ(given.out, kBanner + "seed: 1\r\n") << c.name;
    EXPECT_EQ(given.err, refused + "no route was made\r\n") << c.name;
    expectRefused(runWithName(c.name), before,
                  c.name + ": " + c.why + "; give another name; no route was made", c.name);
    // The picture of a route and of --plot, and nothing is made.
    EXPECT_EQ(runWith({"-q", "-l", "0", "-t", "o", "--profile", c.name}).err,
              refused + "no route was made\r\n")
        << c.name;
    const ProgramRun plot = runWith({"--plot", "trasa.dat", "-o", c.name});
    EXPECT_EQ(plot.exitCode, 1) << c.name;
    EXPECT_EQ(plot.err, refused + "no picture was made\r\n") << c.name;
    EXPECT_EQ(filesOf(dir_), before) << c.name;
  }
}

// NUL is the device that a user names on purpose, to keep no route: written directly.
TEST_F(UserMistakes, NulAloneStaysTheDeviceThatTakesTheRoute) {
  const ProgramRun result = runWith({"-q", "-l", "0", "-t", "o", "-o", "nul"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(dir_.get("trasa.dat"), kOldRoute);
}

// `trakmer -C "C:\Gry\Slask\" -q`: cmd gives the folder its quote and the rest of the line.
TEST_F(UserMistakes, FolderWithAQuoteTellsOfTheBackslashBeforeIt) {
  const std::string folder = dir_.path() + "\" -q -l 5 -t o";
  const ProgramRun result = runWith({"-C", folder});
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_EQ(result.out.rfind("Runtime error 003 at 0001:0401.\r\n", 0), 0u) << result.out;
  EXPECT_TRUE(result.err.ends_with(kQuoteHint + " (option -C)\r\n")) << result.err;
}

// A read-only file says how to make it writable.
TEST_F(UserMistakes, ReadOnlyFilesSayHowToMakeThemWritable) {
  ASSERT_TRUE(SetFileAttributesA(dir_.file("dzwieki.dat").c_str(), FILE_ATTRIBUTE_READONLY));
  const ProgramRun result = runWith({"-q", "-l", "0", "-t", "o", "-o", "trasa.dat"});
  SetFileAttributesA(dir_.file("dzwieki.dat").c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(result.exitCode, 5);
  EXPECT_NE(
      result.err.find("dzwieki.dat: " + platform::accessDeniedWords() +
                      " (the file has the attribute Read-only: clear it with the command attrib -r "
                      "dzwieki.dat or in the file's Properties); route trasa.dat written"),
      std::string::npos)
      << result.err;
}

// cmd reads a .bat file in the console's code page (852 on a Polish Windows),
// while Notepad saves it in that of Windows (1250): a folder with Polish
// letters then is another name. Saved in the console's code page, it works.
TEST_F(UserMistakes, BatchFileInAnotherCodePageThanTheConsolesIsExplained) {
  if (GetACP() != 1250 || GetOEMCP() != 852)
    GTEST_SKIP() << "a Polish Windows has code pages 1250 and 852, this one " << GetACP() << " and "
                 << GetOEMCP() << " (run-windows-tests.sh runs this in a Polish prefix)";
  const std::string world = "\x8Cwiat";  // Świat in 1250
  ASSERT_TRUE(CreateDirectoryA(dir_.file("run").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA(dir_.file(world).c_str(), nullptr));
  for (const std::string& name : platform::entriesOf(dir_.path())) {
    if (name == "run" || name == world) continue;
    ASSERT_TRUE(CopyFileA(dir_.file(name).c_str(), dir_.file(world + "\\" + name).c_str(), TRUE));
  }
  ASSERT_TRUE(CopyFileA(TRAKMER_BINARY, dir_.file("run\\trakmer.exe").c_str(), FALSE));
  const std::string line = "trakmer.exe -C \"..\\";
  const std::string end = "wiat\" -q -l 0 -t o -o trasa.dat\r\n";
  dir_.put("run\\ansi.bat", line + "\x8C" + end);
  dir_.put("run\\oem.bat", line + "\x97" + end);  // Ś in 852
  char system[MAX_PATH];
  const UINT size = GetSystemDirectoryA(system, MAX_PATH);
  const std::string cmd = std::string(system, size) + "\\cmd.exe";
  const std::string run = dir_.file("run");
  const ProgramRun ansi = runProgramWithoutInput(cmd, run, {"/c", "ansi.bat"});
  EXPECT_EQ(ansi.exitCode, 3) << ansi.out << ansi.err;
  EXPECT_NE(ansi.err.find(" (a name from a .bat file? cmd reads it in the console's code page, "
                          "852, not in the one it was saved in: begin it with the line chcp 1250 "
                          ">NUL and save it as ANSI) (option -C)\r\n"),
            std::string::npos)
      << ansi.err;
  const ProgramRun oem = runProgramWithoutInput(cmd, run, {"/c", "oem.bat"});
  EXPECT_EQ(oem.exitCode, 0) << oem.out << oem.err;
  EXPECT_TRUE(platform::entryExists(dir_.file(world + "\\trasa.dat")));
}

}  // namespace
}  // namespace trakmer

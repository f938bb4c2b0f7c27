// The platform's words for names and commands, on Windows.
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"

namespace trakmer::platform {
namespace {

// An empty folder adds nothing, and "C:" counts as ending in a separator: "C:a.dat" means the
// current folder of that drive, which a backslash would turn into its root. A name that is already
// absolute, with a drive or a leading backslash, is returned as it is and the folder is dropped.
TEST(PathInDirectory, JoinsWithABackslashUnlessTheFolderEndsInASeparator) {
  const struct {
    const char* directory;
    const char* name;
    const char* path;
  } cases[] = {{"", "a.dat", "a.dat"},
               {"pack", "a.dat", "pack\\a.dat"},
               {"pack\\", "a.dat", "pack\\a.dat"},
               {"pack/", "a.dat", "pack/a.dat"},
               {"C:", "a.dat", "C:a.dat"},
               {"pack", "C:\\abs\\a.dat", "C:\\abs\\a.dat"},
               {"pack", "\\abs\\a.dat", "\\abs\\a.dat"}};
  for (const auto& c : cases) EXPECT_EQ(pathInDirectory(c.directory, c.name), c.path) << c.path;
}

TEST(NameNotKeptAsTyped, TellsWhatWindowsWouldMakeOfTheName) {
  // Expected only after the reason for a quote character. Typing "C:\Gry\Slask\" -q -l 5 gives the
  // program the single argument C:\Gry\Slask" -q -l 5, because a backslash before a quote makes
  // the quote part of the text; the row below holds that argument.
  const std::string quote =
      " (in a Command Prompt a \\ right before a quote, as in \"C:\\Gry\\\", puts the quote into "
      "the name, and the rest of the line becomes part of it: write \"C:\\Gry\" or "
      "\"C:\\Gry\\\\\")";
  const struct {
    std::string name;
    // The exact message, or empty when Windows keeps the name as typed.
    std::string reason;
  } cases[] = {
      {"trasa.dat", ""},
      {"C:\\Gry\\trasa.dat", ""},
      {"C:trasa.dat", ""},
      {"..\\trasa.dat", ""},
      {"NUL", ""},
      {"con", ""},
      {"\\\\?\\C:\\Gry\\trasa.", ""},
      {"Trasa: nowa.dat",
       "a colon: Windows would write the file into a hidden stream of data of the file Trasa, "
       "where nobody finds it"},
      {"C:\\Gry\\a:b.dat",
       "a colon: Windows would write the file into a hidden stream of data of the file a, where "
       "nobody finds it"},
      {"Gry:\\trasa.dat",
       "a colon other than that of a drive (as in C:) is not allowed in the names of Windows' "
       "files"},
      {"a*b.dat", "the character * is not allowed in the names of Windows' files"},
      {"a?b.dat", "the character ? is not allowed in the names of Windows' files"},
      {"a<b>.dat", "the character < is not allowed in the names of Windows' files"},
      {"a|b.dat", "the character | is not allowed in the names of Windows' files"},
      {"a\tb.dat", "a control character (code 9) is not allowed in the names of Windows' files"},
      {"C:\\Gry\\Slask\" -q -l 5",
       "the character \" is not allowed in the names of Windows' files" + quote},
      {"trasa.",
       "Windows removes dots and blanks from the end of a file's name: the file would be called "
       "trasa"},
      {"trasa.dat . ",
       "Windows removes dots and blanks from the end of a file's name: the file would be called "
       "trasa.dat"},
      {"con.dat", "con is the name of a device on Windows, not of a file, with an extension too"},
      {"Gry\\NUL.svg",
       "NUL is the name of a device on Windows, not of a file, with an extension too"},
      {"COM1", "COM1 is the name of a device on Windows, not of a file, with an extension too"},
      {"lpt9.dat", "lpt9 is the name of a device on Windows, not of a file, with an extension too"},
      {"aux .dat", "aux is the name of a device on Windows, not of a file, with an extension too"},
      {"com0.dat", ""},
      {"console.dat", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(nameNotKeptAsTyped(c.name), c.reason) << c.name;
}

TEST(InsideArchive, KnowsTheFoldersOfProgramsStartedFromInsideAnArchive) {
  EXPECT_TRUE(insideArchive("C:\\Users\\Ola\\AppData\\Local\\Temp\\Temp1_trakmer.zip"));
  // The marked folder may be a parent of the one asked about, and letter case does not matter.
  EXPECT_TRUE(insideArchive("C:\\Temp\\Temp2_TRAKMER.ZIP\\trakmer-1.91"));
  EXPECT_TRUE(insideArchive("C:\\Temp\\7zO4A1B2C3D"));
  EXPECT_TRUE(insideArchive("C:\\Temp\\Rar$EXa1234.5678"));
  EXPECT_FALSE(insideArchive("C:\\Gry\\trakmer-1.91-windows-x86_64"));
  // The ending alone, with no Temp1_ or the like before it, does not make a folder an archive's.
  EXPECT_FALSE(insideArchive("C:\\Gry\\.zip"));
}

// An empty text must come out as a pair of quotes, or the word would vanish from the command line.
// Backslashes and dots alone need no quotes.
TEST(ShellWord, QuotesWhatCmdWouldTakeApart) {
  const struct {
    const char* text;
    const char* word;
  } cases[] = {{"pack", "pack"},
               {"C:\\moj pakiet", "\"C:\\moj pakiet\""},
               {"a&b", "\"a&b\""},
               {"", "\"\""},
               {"..\\p", "..\\p"}};
  for (const auto& c : cases) EXPECT_EQ(shellWord(c.text), c.word) << c.text;
}

}  // namespace
}  // namespace trakmer::platform

// The platform's words for names and commands, on Windows.
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"

namespace trakmer::platform {
namespace {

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
  const std::string quote =
      " (w wierszu polecen \\ tuz przed cudzyslowem, jak w \"C:\\Gry\\\", wstawia cudzyslow do "
      "nazwy, a reszta wiersza staje sie jej czescia: pisz \"C:\\Gry\" albo \"C:\\Gry\\\\\")";
  const struct {
    std::string name;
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
       "dwukropek: Windows zapisalby plik w ukrytym strumieniu danych pliku Trasa, gdzie nikt go "
       "nie znajdzie"},
      {"C:\\Gry\\a:b.dat",
       "dwukropek: Windows zapisalby plik w ukrytym strumieniu danych pliku a, gdzie nikt go nie "
       "znajdzie"},
      {"Gry:\\trasa.dat",
       "dwukropek poza litera dysku (jak w C:) jest w nazwach plikow Windows niedozwolony"},
      {"a*b.dat", "znak * jest w nazwach plikow Windows niedozwolony"},
      {"a?b.dat", "znak ? jest w nazwach plikow Windows niedozwolony"},
      {"a<b>.dat", "znak < jest w nazwach plikow Windows niedozwolony"},
      {"a|b.dat", "znak | jest w nazwach plikow Windows niedozwolony"},
      {"a\tb.dat", "znak sterujacy (kod 9) jest w nazwach plikow Windows niedozwolony"},
      {"C:\\Gry\\Slask\" -q -l 5", "znak \" jest w nazwach plikow Windows niedozwolony" + quote},
      {"trasa.", "Windows usuwa kropki i spacje z konca nazwy pliku: plik nazywalby sie trasa"},
      {"trasa.dat . ",
       "Windows usuwa kropki i spacje z konca nazwy pliku: plik nazywalby sie trasa.dat"},
      {"con.dat", "con to w Windows nazwa urzadzenia, nie pliku, takze z rozszerzeniem"},
      {"Gry\\NUL.svg", "NUL to w Windows nazwa urzadzenia, nie pliku, takze z rozszerzeniem"},
      {"COM1", "COM1 to w Windows nazwa urzadzenia, nie pliku, takze z rozszerzeniem"},
      {"lpt9.dat", "lpt9 to w Windows nazwa urzadzenia, nie pliku, takze z rozszerzeniem"},
      {"aux .dat", "aux to w Windows nazwa urzadzenia, nie pliku, takze z rozszerzeniem"},
      {"com0.dat", ""},
      {"console.dat", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(nameNotKeptAsTyped(c.name), c.reason) << c.name;
}

TEST(InsideArchive, KnowsTheFoldersOfProgramsStartedFromInsideAnArchive) {
  EXPECT_TRUE(insideArchive("C:\\Users\\Ola\\AppData\\Local\\Temp\\Temp1_trakmer.zip"));
  EXPECT_TRUE(insideArchive("C:\\Temp\\Temp2_TRAKMER.ZIP\\trakmer-1.91"));
  EXPECT_TRUE(insideArchive("C:\\Temp\\7zO4A1B2C3D"));
  EXPECT_TRUE(insideArchive("C:\\Temp\\Rar$EXa1234.5678"));
  EXPECT_FALSE(insideArchive("C:\\Gry\\trakmer-1.91-windows-x86_64"));
  EXPECT_FALSE(insideArchive("C:\\Gry\\.zip"));
}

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

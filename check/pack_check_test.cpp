#include "check/pack_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "check/compiler_style.h"
#include "testing/scratch_dir.h"
#include "testing/system_facts.h"

namespace trakmer {
namespace {

class PackCheckTest : public testing::Test {
 protected:
  void SetUp() override {
    oldDirectory_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
  }
  void TearDown() override { std::filesystem::current_path(oldDirectory_); }

  std::vector<std::string> check(int& filesRead) {
    CollectedDiagnostics diagnostics;
    filesRead = checkPack(diagnostics).files;
    return compilerStyle(diagnostics.all);
  }

  ScratchDir dir_;

 private:
  std::filesystem::path oldDirectory_;
};

TEST_F(PackCheckTest, ExamplePackChecksClean) {
  for (const auto& file : std::filesystem::directory_iterator(TRAKMER_EXAMPLES))
    std::filesystem::copy_file(file.path(), dir_.file(file.path().filename().string()));
  int filesRead = 0;
  EXPECT_EQ(check(filesRead), std::vector<std::string>{});
  EXPECT_EQ(filesRead, 23);  // the catalogue, 19 modules and three sound files
}

TEST_F(PackCheckTest, FilesThatCannotBeReadAreNamedWhereTheyAreNeeded) {
  std::string catalogue;
  for (int k = 1; k <= 8; ++k) {
    catalogue += "// " + std::to_string(k) + "\r\n" +
                 (k == 3 ? std::string("brak.dat\r\nStart.DAT\r\nbrak.dat\r\n") : "start.dat\r\n") +
                 "\r\n";
  }
  dir_.put("moduly.dat", catalogue);
  dir_.put("start.dat", "//*dlugosc\t1\r\n//*stac\t0\r\n");
  dir_.put("dzw_osob.dat", "/ a\r\nx.wav\r\n\r\n");
  int filesRead = 0;
  const std::vector<std::string> found = check(filesRead);
  const std::string missing = platform::noSuchFileWords();
  std::vector<std::string> expected = {
      "moduly.dat:8: error: module file \"brak.dat\" cannot be read: " + missing,
      "moduly.dat:8: note: also named at line 10",
      "moduly.dat:10: note: \"brak.dat\" is listed twice in list 3 (ordinary modules, family 0) "
      "(also line 8): it is picked twice as often",
      "dzwieki.dat: error: cannot be read: " + missing +
          ": the generator stops after writing the route",
      "dzw_posp.dat: note: cannot be read: " + missing + ": no sounds are set for fast trains"};
  // Where the system itself ignores letter case, the name is simply found.
  if (!dir_.ignoresLetterCase()) {
    expected.insert(expected.begin() + 2,
                    "moduly.dat:9: warning: module file \"Start.DAT\" is found as \"start.dat\" "
                    "only by ignoring letter case: that works on Windows, and on Linux only "
                    "thanks to that rule");
  }
  EXPECT_EQ(found, expected);
  EXPECT_EQ(filesRead,
            4);  // the catalogue, start.dat twice (as itself and ignoring case), a sound set
}

// A catalogue entry with a byte of 0 names a file that no system can open:
// the finding shows the byte escaped, as findings show every control character.
TEST_F(PackCheckTest, ANulByteOfAnEntryIsShownEscaped) {
  std::string catalogue;
  for (int k = 1; k <= 8; ++k) {
    catalogue += "// " + std::to_string(k) + "\r\n" +
                 (k == 3 ? std::string("a\0b.dat\r\n", 10) : "start.dat\r\n") + "\r\n";
  }
  dir_.put("moduly.dat", catalogue);
  dir_.put("start.dat", "//*dlugosc\t1\r\n//*stac\t0\r\n");
  int filesRead = 0;
  const std::vector<std::string> found = check(filesRead);
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found.front(),
            "moduly.dat:8: error: module file \"a\\0b.dat\" cannot be read: a\\0b.dat: the file "
            "name holds a NUL byte");
}

// A pack without findings but the notes on its empty transition lists, one
// file of which each case replaces.
void putCleanPack(const ScratchDir& dir) {
  std::string catalogue;
  for (int k = 1; k <= 8; ++k)
    catalogue +=
        "// " + std::to_string(k) + "\r\n" + (k == 5 || k == 6 ? "" : "m.dat\r\n") + "\r\n";
  dir.put("moduly.dat", catalogue);
  dir.put("m.dat", "//*dlugosc\t1\r\n//*stac\t0\r\n'x\t5\r\n");
  dir.put("dzwieki.dat", "0\ta.wav\r\n");
  dir.put("dzw_osob.dat", "/ a\r\nb.wav\r\n\r\n");
  dir.put("dzw_posp.dat", "/ a\r\nc.wav\r\n\r\n");
}

// The catalogue and the sound files found only by the rule that ignores letter
// case get the warning that modules found so get, at their first line; every
// finding about the catalogue names it as it is on disk.
TEST_F(PackCheckTest, PackFilesFoundOnlyByIgnoringLetterCaseAreWarnedOf) {
  if (dir_.ignoresLetterCase()) GTEST_SKIP() << "the system itself ignores letter case here";
  putCleanPack(dir_);
  std::string catalogue = dir_.get("moduly.dat");
  catalogue.replace(catalogue.rfind("m.dat"), 5, "brak.dat");  // line 21
  dir_.put("moduly.dat", catalogue);
  const struct {
    const char* name;
    const char* onDisk;
    const char* what;
  } files[] = {{"moduly.dat", "MODULY.DAT", "catalogue"},
               {"dzwieki.dat", "Dzwieki.dat", "sound list"},
               {"dzw_posp.dat", "DZW_POSP.DAT", "sound set"}};
  std::vector<std::string> expected;
  for (const auto& file : files) {
    std::filesystem::rename(dir_.file(file.name), dir_.file(file.onDisk));
    expected.push_back(std::string(file.onDisk) + ":1: warning: " + file.what + " \"" + file.name +
                       "\" is found as \"" + file.onDisk +
                       "\" only by ignoring letter case: that works on Windows, and on Linux "
                       "only thanks to that rule");
  }
  const std::string missing = platform::noSuchFileWords();
  expected.insert(expected.begin() + 1,
                  "MODULY.DAT:21: error: module file \"brak.dat\" cannot be read: " + missing);
  int filesRead = 0;
  std::vector<std::string> found = check(filesRead);
  std::erase_if(found, [](const std::string& f) { return f.find("is empty, so") != f.npos; });
  EXPECT_EQ(found, expected);
  EXPECT_EQ(filesRead, 5);
}

// Where something is missing, the finding points at the line where the
// generator looked for it in vain, so that an editor's error list takes it;
// only a file that cannot be read at all has no line.
TEST_F(PackCheckTest, FindingsOfWhatIsMissingNameTheLineWhereTheGeneratorLooks) {
  const struct Case {
    const char* name;
    const char* file;
    std::string bytes;
    std::vector<std::string> findings;  // besides the notes on the transition lists
  } cases[] = {
      {"no length line: the last line",
       "m.dat",
       "// m\r\n//*stac\t0\r\n'x\t5\r\n",
       {"m.dat:3: "
        "error: no length line \"//*dlugosc\": the length is read from the last line, and no line "
        "of the module reaches the route"}},
      {"an empty module: line 1",
       "m.dat",
       "",
       {"m.dat:1: "
        "error: no length line \"//*dlugosc\": the length is read from the last line, and no line "
        "of the module reaches the route"}},
      {"a module that a Ctrl-Z begins: line 1",
       "m.dat",
       "\x1a//*dlugosc\t1\r\n",
       {"m.dat:1: warning: a Ctrl-Z (character 26) ends the data here: the 14 bytes after it are "
        "never read",
        "m.dat:1: "
        "error: no length line \"//*dlugosc\": the length is read from the last line, and no line "
        "of the module reaches the route"}},
      {"no section line: line 1",
       "dzw_osob.dat",
       "a.wav\r\nb.wav\r\n",
       {"dzw_osob.dat:1: "
        "warning: no section line (a line whose first field begins with \"/\"): the sound "
        "set-up sets no sounds for this train"}},
      {"an empty sound set: line 1",
       "dzw_posp.dat",
       "",
       {"dzw_posp.dat:1: "
        "warning: no section line (a line whose first field begins with \"/\"): the sound "
        "set-up sets no sounds for this train"}},
  };
  for (const Case& c : cases) {
    putCleanPack(dir_);
    dir_.put(c.file, c.bytes);
    int filesRead = 0;
    std::vector<std::string> found = check(filesRead);
    std::erase_if(found, [](const std::string& f) { return f.find("is empty, so") != f.npos; });
    EXPECT_EQ(found, c.findings) << c.name;
  }
}

// A catalogue that ends before a list's header: at its last line, or at line 1
// of an empty one.
TEST_F(PackCheckTest, MissingListsPointAtTheEndOfTheCatalogue) {
  putCleanPack(dir_);
  const std::string catalogue = dir_.get("moduly.dat");
  dir_.put("moduly.dat", catalogue.substr(0, catalogue.find("// 8")));
  int filesRead = 0;
  std::vector<std::string> found = check(filesRead);
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found.back(),
            "moduly.dat:19: error: list 8 (end modules, family 1) is missing: the file ends before "
            "its header, so the generator refuses to run without it");
  dir_.put("moduly.dat", "");
  found = check(filesRead);
  ASSERT_EQ(found.size(), 8u);
  for (const std::string& finding : found)
    EXPECT_TRUE(finding.starts_with("moduly.dat:1: ")) << finding;
}

// The bytes of `text` as a Windows editor saves it as Unicode text.
std::string utf8WithMark(const std::string& text) { return "\xEF\xBB\xBF" + text; }
std::string utf16(const std::string& text, bool littleEndian) {
  std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
  for (char c : text) bytes += littleEndian ? std::string{c, '\0'} : std::string{'\0', c};
  return bytes;
}

// A module whose file is missing, where a file has its name in another
// encoding (a pack made on a Polish Windows, unpacked here): the finding
// names that file.
TEST_F(PackCheckTest, AFileWithTheEntrysNameInAnotherEncodingIsNamed) {
  const std::string entry =
      "\xB3\xF3"
      "d\x9F.dat";  // "łódź.dat" in code page 1250
  const std::vector<std::string> others = platform::namesInOtherEncodings(entry);
  if (others.empty()) GTEST_SKIP() << "this system reads such a name in no other encoding";
  putCleanPack(dir_);
  std::string catalogue = dir_.get("moduly.dat");
  catalogue.replace(catalogue.find("m.dat", catalogue.find("// 3")), 5, entry);
  dir_.put("moduly.dat", catalogue);
  dir_.put(others.front(), dir_.get("m.dat"));
  int filesRead = 0;
  const std::vector<std::string> found = check(filesRead);
  const auto error = std::find_if(found.begin(), found.end(), [](const std::string& f) {
    return f.starts_with("moduly.dat:8: error: module file ");
  });
  ASSERT_NE(error, found.end());
  ASSERT_NE(error + 1, found.end());
  EXPECT_EQ(*(error + 1),
            "moduly.dat:8: note: the file \"" + others.front() +
                "\" has this name with its letters in another encoding, as an unzip program "
                "names the files of a pack made on Windows: rename it as the catalogue names it");
}

// A file saved as Unicode text gets a finding at line 1 that says what that
// does there, as its own reader reads the line with the mark and without it,
// and a note on how to save it; the rest of it is checked as the program
// reads it.
TEST_F(PackCheckTest, FileSavedAsUnicodeTextIsCheckedAsTheProgramReadsIt) {
  const std::string saved =
      "saved as UTF-8 with a byte-order mark (Notepad's \"UTF-8\"): the program reads the mark as "
      "3 characters at the start of line 1, ";
  const std::string letters = "; letters beyond ASCII are 2 or 3 characters each to it";
  const std::string utf16Finding =
      ":1: error: saved as UTF-16 (Notepad's \"Unicode\"): the program reads each character as 2 "
      "bytes, one of them 0, so that no line reads as meant";
  const std::string note = ":1: note: save it as \"ANSI\" (Notepad: Save As, Encoding)";
  const struct {
    const char* file;
    std::string firstLine;  // put before the clean pack's file
    std::string finding;    // at line 1
    std::string rest;       // a finding of the rest of the file, or ""
  } cases[] = {
      {"m.dat", "",
       ":1: error: " + saved +
           "so that it takes line 1 as a line before the header instead of the "
           "length line \"//*dlugosc\"" +
           letters,
       "m.dat:3: error: no length line \"//*dlugosc\": the length is read from the last line, "
       "and no line of the module reaches the route"},
      {"m.dat", "// Notepad\r\n",
       ":1: note: " + saved + "and takes line 1 as a line before the header all the same" + letters,
       ""},
      {"moduly.dat", "",
       ":1: error: " + saved +
           "so that it takes line 1 as a line before the first list instead of the header of "
           "list 1" +
           letters,
       "moduly.dat:22: error: list 8 (end modules, family 1) is missing: the file ends before its "
       "header, so the generator refuses to run without it"},
      {"dzwieki.dat", "",
       ":1: note: " + saved + "and takes line 1 as the line of slot 0 (\"a.wav\") all the same" +
           letters,
       "dzwieki.dat:1: warning: slot number \"\xEF\xBB\xBF"
       "0\" is no number: it names slot 0"},
      {"dzw_osob.dat", "",
       ":1: error: " + saved +
           "so that it takes line 1 as a line before the first section "
           "instead of a section line" +
           letters,
       "dzw_osob.dat:1: warning: no section line (a line whose first field begins with \"/\"): "
       "the sound set-up sets no sounds for this train"},
  };
  for (const auto& c : cases) {
    putCleanPack(dir_);
    dir_.put(c.file, utf8WithMark(c.firstLine + dir_.get(c.file)));
    int filesRead = 0;
    const std::vector<std::string> found = check(filesRead);
    std::vector<std::string> expected = {c.file + c.finding, c.file + note};
    if (!c.rest.empty()) expected.push_back(c.rest);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_NE(std::find(found.begin(), found.end(), expected[i]), found.end())
          << c.file << ": " << expected[i];
    }
    EXPECT_EQ(filesRead, 5) << c.file;
  }
  for (const char* file : {"moduly.dat", "m.dat", "dzwieki.dat", "dzw_osob.dat"}) {
    putCleanPack(dir_);
    dir_.put(file, utf16(dir_.get(file), std::string(file) != "m.dat"));
    int filesRead = 0;
    const std::vector<std::string> found = check(filesRead);
    ASSERT_GE(found.size(), 3u) << file;  // and what the rest of it reads as
    EXPECT_EQ(std::find(found.begin(), found.end(), file + utf16Finding) + 1,
              std::find(found.begin(), found.end(), file + note))
        << file;
  }
}

}  // namespace
}  // namespace trakmer

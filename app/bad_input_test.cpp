// Malformed input of every kind, given to the built program. Every run ends,
// with its defined result or a clear error; a run that fails leaves the old
// route and the old sound list as they were, and no file behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "testing/bad_input_run.h"
#include "testing/system_facts.h"

namespace trakmer {
namespace {

using namespace std::string_literals;

// The route of a start module of length 1 with the given body lines (as
// written), followed by the end module, for a route of length 0.
std::string routeWith(const std::string& body, const std::string& endStart = "100000") {
  return "//start.dat\r\n'z_p\t0\t0\t0\t110\t\r\n" + body + "//koniec.dat\r\n'z_p\t" + endStart +
         "\t0\t0\t110\t\r\n";
}

// Bytes of every value but Ctrl-Z, which would end the module early.
std::string garbage(std::size_t size) {
  std::string bytes;
  std::uint32_t x = 12345;
  while (bytes.size() < size) {
    x = x * 1103515245u + 12345u;
    const char c = static_cast<char>(x >> 23);
    if (c != 26) bytes.push_back(c);
  }
  return bytes;
}

std::string tenThousandFields() {
  std::string line = "'x";
  for (int k = 0; k < 10000; ++k) line += "\t" + std::to_string(k);
  return line;
}

// The route line of the first 40 of those fields: the reader keeps 40.
std::string fortyFields() {
  std::string line = "'x\t";
  for (int k = 0; k <= 38; ++k) line += std::to_string(k) + "\t";
  return line + "\r\n";
}

std::string bareHeaders(int count) {
  std::string lines;
  for (int i = 0; i < count; ++i) lines += "//\r\n";
  return lines;
}

// Line ends CR LF, at most 255 characters each.
bool wholeLines(const std::string& route) {
  std::size_t start = 0;
  while (start < route.size()) {
    const std::size_t end = route.find("\r\n", start);
    if (end == std::string::npos || end - start > 255) return false;
    start = end + 2;
  }
  return true;
}

enum class Route { replaced, old };
enum class Sounds { rewritten, old };

struct File {
  std::string name;
  std::string bytes;
};

struct BadInput {
  std::string name;
  std::vector<File> files;  // put over the good pack
  std::string input;        // the answers
  int exitCode;
  Route route;
  Sounds sounds;
  std::string exactRoute;  // when the route does not depend on the draws
};

std::vector<BadInput> badInputs() {
  const std::string zero = "0\no\n\n";  // length 0: the start module, then the end module
  const std::string anyRoute;
  std::vector<BadInput> cases = {
      {"binary garbage after a header",
       {{"start.dat", kHeader + garbage(4096)}},
       zero,
       0,
       Route::replaced,
       Sounds::rewritten,
       anyRoute},
      {"binary garbage without a header",
       {{"start.dat", garbage(4096)}},
       zero,
       0,
       Route::replaced,
       Sounds::rewritten,
       anyRoute},
      {"NUL bytes in a module",
       {{"start.dat", "//*dlugosc\t1\0\r\n//*stac\t0\r\n'x\0\t5\0\t\0\r\n\0\0\r\n"s}},
       zero,
       0,
       Route::replaced,
       Sounds::rewritten,
       // "1" and a NUL is no number: the length is 0.
       routeWith("'x\0\t0\t\0\t\r\n\0\0\t\r\n"s, "0")},
      {"NUL byte in a module name",
       {{"moduly.dat", smallCatalogue("st\0art.dat"s)}},
       zero,
       3,
       Route::old,
       Sounds::old,
       anyRoute},
      // No module is a device; one that never ends would hold the run for ever.
      // FIFOs, which only Linux makes so, are in bad_input_posix_test.cpp.
      {"a module that is a device",
       {{"moduly.dat", smallCatalogue(platform::nullDevice())}},
       zero,
       5,
       Route::old,
       Sounds::old,
       anyRoute},
      {"a line of 1 MB",
       {{"start.dat", kHeader + "'x\t7\t" + std::string(1 << 20, 'x') + "\r\nnext\t5\r\n"}},
       zero,
       0,
       Route::replaced,
       Sounds::rewritten,
       routeWith("'x\t7\txxxxxxxxxxxxxxx\t\r\nnext\t5\t\r\n")},
      {"a line of 10,000 fields",
       {{"start.dat", kHeader + tenThousandFields() + "\r\n"}},
       zero,
       0,
       Route::replaced,
       Sounds::rewritten,
       routeWith(fortyFields())},
      {"a module of directives only",
       {{"start.dat", kHeader +
                          "//*sp\r\n//*sbl\r\n//*os\r\n//*szl\r\n//*spsem\r\n//*sz\r\n//*lim\r\n"
                          "//*rob\r\n//%\t100\r\n//*sp\t0\r\n//*sbl\t7\r\n//%\t0\r\n//*os\t6\r\n"}},
       zero,
       0,
       Route::replaced,
       Sounds::rewritten,
       anyRoute},
      {"an unclosed //% block",
       {{"start.dat", kHeader + "'x\t5\r\n//%\t0\r\n'sem\t10\r\nx\t5\r\n"}},
       zero,
       0,
       Route::replaced,
       Sounds::rewritten,
       routeWith("'x\t5\t\r\n")},
      {"numbers beyond 32 bits in a module",
       {{"start.dat",
         "//*dlugosc\t4294967297\r\n//*stac\t$100000001\r\n'x\t4294967296\t7\r\n"
         "'x\t$FFFFFFFF\t8\r\n'x\t-2147483648\r\n'z_p\t1\t0\t0\t$7FFFFFFF\r\n"
         "//%\t$1FFFFFFFF\r\n'y\r\n//**\r\n"}},
       zero,
       0,
       Route::replaced,
       Sounds::rewritten,
       // Such numbers count as 0: no length, no position, a limit of 0, no chance.
       "//start.dat\r\n'z_p\t0\t0\t0\t110\t\r\n'x\t0\t7\t\r\n'x\t0\t8\t\r\n'x\t-2147483648\t\r\n"
       "'z_p\t1\t0\t0\t0\t\r\n//**\t\r\n//koniec.dat\r\n'z_p\t0\t0\t0\t0\t\r\n"},
      {"a limit whose tenth just fits 32 bits",
       {{"start.dat", kHeader + "'z_p\t1\t0\t0\t21474836479\r\n"}},
       zero,
       0,
       Route::replaced,
       Sounds::rewritten,
       routeWith("'z_p\t1\t0\t0\t110\t\r\n")},
      {"a limit whose tenth is beyond 32 bits",
       {{"start.dat", kHeader + "'z_p\t1\t0\t0\t21474836480\r\n"}},
       zero,
       207,
       Route::old,
       Sounds::old,
       anyRoute},
      {"a negative limit beyond 32 bits",
       {{"start.dat", kHeader + "'z_p\t1\t0\t0\t-21474836490\r\n"}},
       zero,
       207,
       Route::old,
       Sounds::old,
       anyRoute},
      {"a length answer beyond 32 bits",
       {},
       "4294967297\no\n\n",
       106,
       Route::old,
       Sounds::old,
       anyRoute},
      {"a hex length answer that overflows",
       {},
       "$100000000\no\n\n",
       106,
       Route::old,
       Sounds::old,
       anyRoute},
      {"a hex length answer beyond the signed range",
       {},
       "$FFFFFFFF\no\n\n",
       106,
       Route::old,
       Sounds::old,
       anyRoute},
      // Each header is stored as the entry of the list before it (a line that
      // begins with "/" ends a list): lists 1 to 4 get one entry, 5 to 8 none.
      {"a catalogue of headers only",
       {{"moduly.dat", "//1\r\n//2\r\n//3\r\n//4\r\n//5\r\n//6\r\n//7\r\n//8\r\n"}},
       zero,
       1,
       Route::old,
       Sounds::old,
       anyRoute},
      // Now every list has the entry "//", which no module file can have.
      {"a catalogue of 16 bare headers",
       {{"moduly.dat", bareHeaders(16)}},
       zero,
       platform::doubleSlashStopCode(),
       Route::old,
       Sounds::old,
       anyRoute},
      {"input ends before the length", {}, "", 1, Route::old, Sounds::old, anyRoute},
      {"input ends at the train question", {}, "1\n", 1, Route::old, Sounds::old, anyRoute},
      {"input ends at the repeated train question",
       {},
       "1\nx\n",
       1,
       Route::old,
       Sounds::old,
       anyRoute},
      // An answer that never comes is the empty answer: the default name.
      {"input ends at the name question",
       {},
       "0\no\n",
       0,
       Route::replaced,
       Sounds::rewritten,
       routeWith("")},
      // Garbage holds line feeds without a CR: such a list is left alone.
      {"a sound list of binary garbage",
       {{"dzwieki.dat", garbage(2048)}},
       zero,
       0,
       Route::replaced,
       Sounds::old,
       routeWith("")},
      {"a sound set without a separator line",
       {{"dzw_osob.dat", "osob.wav\r\n\x1a/\r\n"}},
       zero,
       0,
       Route::replaced,
       Sounds::old,
       routeWith("")},
  };
  if (!platform::endlessDevice().empty()) {
    cases.push_back({"a module that is a device that never ends",
                     {{"moduly.dat", smallCatalogue(platform::endlessDevice())}},
                     zero,
                     5,
                     Route::old,
                     Sounds::old,
                     anyRoute});
  }
  // Fetching directives with nothing left to fetch write nothing; the limit
  // directives have no sign line to draw for and are written themselves.
  for (const char* directive :
       {"//*sp", "//*sbl", "//*os", "//*szl", "//*spsem", "//*sz", "//*lim", "//*rob", "//%\t0"}) {
    const std::string text = directive;
    const bool limit = text == "//*lim" || text == "//*rob";
    cases.push_back({text + " as the module's last line",
                     {{"start.dat", kHeader + "'x\t5\r\n" + text + "\r\n"}},
                     zero,
                     0,
                     Route::replaced,
                     Sounds::rewritten,
                     routeWith("'x\t5\t\r\n" + (limit ? text + "\t\r\n" : ""))});
  }
  return cases;
}

TEST_F(BadInputRun, EveryRunEndsWithItsDefinedResult) {
  for (const BadInput& c : badInputs()) {
    putGoodPack();
    std::string soundsBefore = kOldSounds;
    for (const File& file : c.files) {
      dir_.put(file.name, file.bytes);
      if (file.name == "dzwieki.dat") soundsBefore = file.bytes;
    }
    const ProgramRun result = run(c.input);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.name << ": " << result.err;
    const std::string route = dir_.get("trasa.dat");
    if (c.route == Route::old) {
      EXPECT_EQ(route, kOldRoute) << c.name;
    } else {
      EXPECT_EQ(route.rfind("//start.dat\r\n'z_p\t0\t0\t0\t110\t\r\n", 0), 0u) << c.name;
      EXPECT_TRUE(wholeLines(route)) << c.name;
      if (!c.exactRoute.empty()) {
        EXPECT_EQ(route, c.exactRoute) << c.name;
      }
    }
    const std::string sounds = dir_.get("dzwieki.dat");
    if (c.sounds == Sounds::old) {
      EXPECT_EQ(sounds, soundsBefore) << c.name;
    } else {
      EXPECT_NE(sounds.find("11\tosob.wav\t\r\n"), std::string::npos) << c.name << ": " << sounds;
    }
    if (c.exitCode == 1) {
      EXPECT_NE(result.err.find("no route was made\r\n"), std::string::npos) << c.name;
    } else if (c.exitCode != 0) {
      EXPECT_NE(result.out.find(messageOf(c.exitCode)), std::string::npos) << c.name;
      EXPECT_EQ(result.err.rfind("trakmer: ", 0), 0u) << c.name << ": " << result.err;
    }
    EXPECT_EQ(dir_.listing(), kListing) << c.name;
  }
}

TEST_F(BadInputRun, CatalogueEntryNamingADirectoryStopsWith5) {
  ASSERT_TRUE(std::filesystem::create_directory(dir_.file("katalog")));
  dir_.put("moduly.dat", smallCatalogue("katalog"));
  const ProgramRun result = run("0\no\n\n");
  EXPECT_EQ(result.err, "trakmer: katalog: " + platform::directoryWords() + "\r\n");
  std::filesystem::remove(dir_.file("katalog"));
  expectStop(result, 5, "a directory");
}

// A name from the catalogue reaches standard error as --check shows it: a
// terminal's escape sequence or a NUL byte in it is written escaped, and the
// message stays one line of text, in a run-time stop and in a hint of --with.
TEST_F(BadInputRun, NamesWithControlCharactersReachStandardErrorEscaped) {
  const struct {
    std::string entry;
    std::string shown;
  } cases[] = {
      {"sta\x1Brt.dat", "sta\\x1Brt.dat"},
      {std::string("sta\0rt.dat", 10), "sta\\0rt.dat"},
  };
  for (const auto& c : cases) {
    dir_.put("moduly.dat", smallCatalogue(c.entry));
    const ProgramRun stop = run("0\no\n\n");
    const ProgramRun hint =
        runProgram(TRAKMER_BINARY, dir_.path(), "", {"-l", "0", "-t", "o", "--with", "start.dat"});
    EXPECT_EQ(stop.err.rfind("trakmer: " + c.shown + ": ", 0), 0u) << stop.err;
    EXPECT_EQ(hint.err, "trakmer: there is no module start.dat in moduly.dat (did you mean: " +
                            c.shown + "?); no route was made\r\n");
    for (const std::string& err : {stop.err, hint.err}) {
      EXPECT_EQ(err.find_first_of(std::string("\x1B\0\r", 3)), err.size() - 2) << err;
    }
  }
}

TEST_F(BadInputRun, ClosedStandardInputStopsWith100) {
  const ProgramRun result = runProgramWithoutInput(TRAKMER_BINARY, dir_.path());
  EXPECT_EQ(result.err, "trakmer: standard input: read failed\r\n");
  expectStop(result, 100, "closed standard input");
}

}  // namespace
}  // namespace trakmer

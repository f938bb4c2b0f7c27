// Runs the built program as a user does: answers on standard input, data files
// in a scratch directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testing/run_program.h"
#include "testing/system_facts.h"

namespace trakmer {
namespace {

// A catalogue of one module per list, so that every route is the same.
std::string catalogue(const std::string& ordinary = "zwykly.dat") {
  // Eight lists, four kinds with families 0 and 1; the two przejsciowe lists stay empty.
  // `ordinary` goes into both zwykle lists, so a test can name another file there, or pass a bare
  // line end to leave list 3 empty.
  return "// start 0\r\nstart.dat\r\n\r\n// start 1\r\nstart.dat\r\n\r\n"
         "// zwykle 0\r\n" +
         ordinary + "\r\n\r\n// zwykle 1\r\n" + ordinary +
         "\r\n\r\n"
         "// przejsciowe 0\r\n\r\n// przejsciowe 1\r\n\r\n"
         "// koncowe 0\r\nkoniec.dat\r\n\r\n// koncowe 1\r\nkoniec.dat\r\n";
}

// GoogleTest builds a new fixture for each test, so each one starts from the seven files of SetUp
// in a directory of its own, and may remove or overwrite them freely.
class TrakmerRun : public testing::Test {
 protected:
  void SetUp() override {
    dir_.put("moduly.dat", catalogue());
    // The dlugosc of 1 moves the next module on by 100000 positions: start.dat lies at 0,
    // zwykly.dat at 100000 and koniec.dat at 200000.
    dir_.put("start.dat", "// stacja poczatkowa\r\n//*dlugosc\t1\r\n//*stac\t0\r\n'x\t250\t1\r\n");
    dir_.put("zwykly.dat", "//*dlugosc\t1\r\n//*stac\t0\r\n'x\t10\r\n// uwaga 5\r\n");
    dir_.put("koniec.dat", "//*dlugosc\t1\r\n//*stac\t0\r\n");
    // Entry 11 is the one a run replaces, with osob.wav after the answer o; stary.wav still there
    // means that the list was not touched.
    dir_.put("dzwieki.dat", "0\tjazda.wav\r\n11\tstary.wav\r\n");
    dir_.put("dzw_osob.dat", "/ zestaw\r\nosob.wav\r\n\r\n");
    dir_.put("dzw_posp.dat", "/ zestaw\r\nposp.wav\r\n\r\n");
  }

  // Runs without options, so `input` has to answer the questions in their order: length, train,
  // name of the route file.
  ProgramRun run(const std::string& input) {
    return runProgram(TRAKMER_BINARY, dir_.path(), input);
  }
  // With the default `input` the program gets no answers at all, which suits runs that end before
  // the first question.
  ProgramRun runWith(const std::vector<std::string>& arguments, const std::string& input = "") {
    return runProgram(TRAKMER_BINARY, dir_.path(), input, arguments);
  }

  ScratchDir dir_;
};

// The console's bytes pass unchanged both ways: the answers' line ends are the
// program's own to read, and its CR LF reaches the console once.
TEST_F(TrakmerRun, WritesTheRouteModuleByModule) {
  const struct {
    const char* name;
    std::string end;
  } lineEnds[] = {{"LF", "\n"}, {"CR LF", "\r\n"}, {"CR", "\r"}};
  for (const auto& e : lineEnds) {
    // The answers are length 1, train o and an empty line, which takes the default name trasa.dat.
    const ProgramRun result = run("1" + e.end + "o" + e.end + e.end);
    EXPECT_EQ(result.exitCode, 0) << e.name << ": " << result.err;
    EXPECT_EQ(result.out, kBanner + kQuestions + "*\r\n**\r\n\r\n") << e.name;
    EXPECT_EQ(result.err, "") << e.name;
    EXPECT_EQ(dir_.get("trasa.dat"),
              "//start.dat\r\n"
              "'z_p\t0\t0\t0\t110\t\r\n"
              "'x\t250\t1\t\r\n"
              "//zwykly.dat\r\n"
              "'z_p\t100000\t0\t0\t110\t\r\n"
              "'x\t100010\t\r\n"
              "//\tuwaga\t5\t\r\n"
              "//koniec.dat\r\n"
              "'z_p\t200000\t0\t0\t110\t\r\n")
        << e.name;
    EXPECT_EQ(dir_.get("dzwieki.dat"), "0\tjazda.wav\t\r\n11\tosob.wav\t\r\n") << e.name;
    // The run has rewritten the list. Without the old one put back, the next round would find
    // osob.wav there even if its own run wrote nothing.
    dir_.put("dzwieki.dat", "0\tjazda.wav\r\n11\tstary.wav\r\n");
  }
}

TEST_F(TrakmerRun, MissingSoundSetLeavesTheSoundListAlone) {
  // The answer p needs dzw_posp.dat; with dzw_osob.dat removed instead, this run would not notice.
  std::filesystem::remove(dir_.file("dzw_posp.dat"));
  const ProgramRun result = run("1\np\n\n");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, kBanner + kQuestions + "*\r\n**\r\n\r\nNie ustawiam dzwiekow!!!\r\n");
  // No tab at the line ends: the file was not even rewritten with the same entries.
  EXPECT_EQ(dir_.get("dzwieki.dat"), "0\tjazda.wav\r\n11\tstary.wav\r\n");
}

TEST_F(TrakmerRun, MissingSoundListStopsWithCode2AfterACompleteRoute) {
  std::filesystem::remove(dir_.file("dzwieki.dat"));
  const ProgramRun result = run("1\np\n\n");
  EXPECT_EQ(result.exitCode, 2);
  // The system's own wording of the error differs between platforms, so it is taken from the
  // platform helper.
  EXPECT_EQ(result.err, "trakmer: dzwieki.dat: " + platform::noSuchFileWords() +
                            "; route trasa.dat written, dzwieki.dat unchanged\r\n");
  // The end module at its full position 200000 shows that the route was finished before the sound
  // list stopped the run.
  EXPECT_NE(dir_.get("trasa.dat").find("//koniec.dat\r\n'z_p\t200000\t"), std::string::npos);
}

TEST_F(TrakmerRun, LengthZeroGivesStartAndEndModulesOnly) {
  const ProgramRun result = run("0\np\nkrotka.dat\n");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  const std::string route = dir_.get("krotka.dat");
  EXPECT_NE(route.find("//start.dat\r\n"), std::string::npos);
  EXPECT_EQ(route.find("//zwykly.dat"), std::string::npos);
  // With no ordinary module between them, the end module starts where start.dat ends, at 0 +
  // 100000.
  EXPECT_NE(route.find("//koniec.dat\r\n'z_p\t100000\t"), std::string::npos);
}

TEST_F(TrakmerRun, RunTimeStopsGiveTheirCodeAndMessage) {
  const struct {
    const char* name;
    std::string input;
    int code;
    std::string message;
  } cases[] = {
      {"length is not a whole number", "12abc\n", 106, "Runtime error 106 at 0001:0303.\r\n"},
      {"route in a missing directory", "1\no\nbrak/trasa.dat\n", 3,
       "Runtime error 003 at 0001:0201.\r\n"},
      {"route named like a directory", "1\no\n.\n", 5, "Runtime error 005 at 0001:0201.\r\n"},
  };
  // The questions printed before a stop differ from case to case, so only the tail of the output
  // is compared.
  for (const auto& c : cases) {
    const ProgramRun result = run(c.input);
    EXPECT_EQ(result.exitCode, c.code) << c.name;
    // Has to stop the test here: with a shorter output the unsigned subtraction below would wrap
    // round and substr would throw.
    ASSERT_GE(result.out.size(), c.message.size()) << c.name;
    EXPECT_EQ(result.out.substr(result.out.size() - c.message.size()), c.message) << c.name;
    EXPECT_EQ(result.err.rfind("trakmer: ", 0), 0u) << c.name << ": " << result.err;
  }
  // The same seven files as SetUp made: none of the stops left a route or a temporary file behind.
  EXPECT_EQ(dir_.listing(),
            "dzw_osob.dat dzw_posp.dat dzwieki.dat koniec.dat moduly.dat start.dat zwykly.dat");
}

TEST_F(TrakmerRun, MissingCatalogueStopsWithCode2BeforeAnyRouteFile) {
  std::filesystem::remove(dir_.file("moduly.dat"));
  const ProgramRun result = run("1\no\n\n");
  EXPECT_EQ(result.exitCode, 2);
  // The questions all come before the error, so the catalogue is opened only after the last
  // answer.
  EXPECT_EQ(result.out, kBanner + kQuestions + "Runtime error 002 at 0001:0101.\r\n");
  EXPECT_EQ(result.err, "trakmer: moduly.dat: " + platform::noSuchFileWords() + "\r\n");
  EXPECT_FALSE(dir_.has("trasa.dat"));
}

TEST_F(TrakmerRun, SpeedTooLargeToConvertStopsWith207) {
  dir_.put("zwykly.dat", "//*dlugosc\t1\r\n//*stac\t0\r\n'z_p\t10\t0\t0\t1e12\r\n");
  // An older route under the default name, to show that a run stopped in the middle of a module
  // does not replace it.
  dir_.put("trasa.dat", "old route\r\n");
  const ProgramRun result = run("1\no\n\n");
  EXPECT_EQ(result.exitCode, 207);
  // Taken from the last "Runtime" to the end of the output, so the comparison also fails if
  // something is printed after the message.
  EXPECT_EQ(result.out.substr(result.out.rfind("Runtime")), "Runtime error 207 at 0003:0301.\r\n");
  EXPECT_EQ(result.err, "trakmer: zwykly.dat: speed \"1e12\" is too large\r\n");
  EXPECT_EQ(dir_.get("trasa.dat"), "old route\r\n");
}

TEST_F(TrakmerRun, FullDiskStopsWith101) {
  const std::string full = platform::alwaysFullDevice();
  // An empty name means that the platform has no such device, and there is nothing to test.
  if (full.empty()) GTEST_SKIP() << "no device here that is always full";
  const ProgramRun result = run("1\no\n" + full + "\n");
  EXPECT_EQ(result.exitCode, 101);
  EXPECT_NE(result.out.find("Runtime error 101 at "), std::string::npos);
}

TEST_F(TrakmerRun, FailedRunLeavesTheOldRouteUnchanged) {
  dir_.put("trasa.dat", "old route\r\n");
  // The catalogue itself is sound, but its ordinary module does not exist, so the run fails only
  // when it comes to that module.
  dir_.put("moduly.dat", catalogue("brak.dat"));
  const ProgramRun result = run("1\no\n\n");
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.err, "trakmer: brak.dat: " + platform::noSuchFileWords() + "\r\n");
  EXPECT_EQ(dir_.get("trasa.dat"), "old route\r\n");
  // trasa.dat is the one addition to the files of SetUp; a temporary file left by the failed run
  // would show here.
  EXPECT_EQ(dir_.listing(),
            "dzw_osob.dat dzw_posp.dat dzwieki.dat koniec.dat moduly.dat start.dat trasa.dat "
            "zwykly.dat");
}

TEST_F(TrakmerRun, RefusedRunsExitWith1AndWriteNoRoute) {
  const struct {
    const char* name;
    std::string catalogue;
    std::string ordinaryModule;
    std::string input;
    std::string message;
  } cases[] = {
      {"input ends before the train answer", catalogue(), "//*dlugosc\t1\r\n//*stac\t0\r\n",
       "1\nx\n", "trakmer: no o/p answer: the train to drive is not known; no route was made\r\n"},
      {"an empty ordinary list", catalogue("\r\n"), "", "1\no\n\n",
       "trakmer: moduly.dat: list 3 (ordinary modules, family 0) is empty; no route was made\r\n"},
      {"modules that add no length", catalogue(), "//*dlugosc\t0\r\n//*stac\t0\r\n", "1\no\n\n",
       "trakmer: 1000 modules in a row did not make the route longer (//*dlugosc 0?); no route was "
       "made\r\n"},
  };
  // The cases share one directory, so each sets both files anew. In the last case the ordinary
  // module has length 0, and the route could never reach the 1 km asked for.
  for (const auto& c : cases) {
    dir_.put("moduly.dat", c.catalogue);
    dir_.put("zwykly.dat", c.ordinaryModule);
    const ProgramRun result = run(c.input);
    EXPECT_EQ(result.exitCode, 1) << c.name;
    EXPECT_EQ(result.err, c.message) << c.name;
    EXPECT_FALSE(dir_.has("trasa.dat")) << c.name;
  }
}

// ---- Runs with options

// The route of the fixture for a route of 1 km: the same whatever the draws.
const std::string kOneKilometreRoute =
    "//start.dat\r\n'z_p\t0\t0\t0\t110\t\r\n'x\t250\t1\t\r\n"
    "//zwykly.dat\r\n'z_p\t100000\t0\t0\t110\t\r\n'x\t100010\t\r\n//\tuwaga\t5\t\r\n"
    "//koniec.dat\r\n'z_p\t200000\t0\t0\t110\t\r\n";

TEST_F(TrakmerRun, AllThreeAnswersAsOptionsReadNothingFromStandardInput) {
  // All three questions are answered by options, so the expected output goes from the banner
  // straight to the stars. The short and long forms of the options are mixed on purpose of
  // coverage.
  const ProgramRun result = runProgramWithoutInput(
      TRAKMER_BINARY, dir_.path(), {"--seed", "5", "--length", "1", "-t", "o", "-o", "r.dat"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, kBanner + "*\r\n**\r\n\r\nseed: 5\r\n");
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(dir_.get("r.dat"), kOneKilometreRoute);
  EXPECT_EQ(dir_.get("dzwieki.dat"), "0\tjazda.wav\t\r\n11\tosob.wav\t\r\n");
}

TEST_F(TrakmerRun, OnlyTheAnswersNotGivenAreAsked) {
  const std::string train = "Czy chcesz prowadzic pociag osobowy czy pospieszny? (o/p)  ";
  const std::string name = "Pod jaka nazwa zapisac wygenerowany plik? (domyslnie: trasa.dat) \r\n";
  // The input starts with the train, because --length has already taken the first question.
  const ProgramRun result = runWith({"--length", "1"}, "o\n\n");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // The train question right after the banner proves that the length was not asked; the rest of
  // the output is not compared.
  EXPECT_EQ(result.out.substr(0, kBanner.size() + train.size() + name.size()),
            kBanner + train + name);
  EXPECT_EQ(dir_.get("trasa.dat"), kOneKilometreRoute);
}

// Where the answers end at a question, the seed line comes on a line of its
// own after it, so that `sed -n 's/^seed: //p'` finds it.
TEST_F(TrakmerRun, SeedLineAfterAnAnswerMissingComesOnALineOfItsOwn) {
  const std::string train = "Czy chcesz prowadzic pociag osobowy czy pospieszny? (o/p)  ";
  // Empty input ends at the first train question. With "x" the answer is refused and the question
  // comes a second time before the input ends.
  for (const std::string input : {"", "x\n"}) {
    const ProgramRun result = runWith({"-s", "5", "-l", "1"}, input);
    EXPECT_EQ(result.exitCode, 1) << input;
    // The question ends in blanks, not in a line end, so a CR LF has to come before the seed line.
    EXPECT_EQ(result.out, kBanner + train + (input.empty() ? "" : train) + "\r\nseed: 5\r\n")
        << input;
  }
}

TEST_F(TrakmerRun, QuietRunShowsOnlyErrorsAndTheSeed) {
  // Only the case with train p needs this set; the cases with train o use dzw_osob.dat and stay
  // quiet.
  unlink(dir_.file("dzw_posp.dat").c_str());
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    std::string input;
    std::string out;
  } cases[] = {
      {"a route", {"-q", "-s", "8"}, "1\no\n\n", "seed: 8\r\n"},
      {"answers on standard input, one asked again",
       {"-q", "-s", "8"},
       "2000\n1\no\n\n",
       "seed: 8\r\n"},
      {"no sound set",
       {"-q", "-s", "8", "-t", "p"},
       "1\n\n",
       "Nie ustawiam dzwiekow!!!\r\nseed: 8\r\n"},
      {"a run-time stop",
       {"-q", "-s", "8", "-o", "brak/r.dat"},
       "1\no\n",
       "Runtime error 003 at 0001:0201.\r\nseed: 8\r\n"},
  };
  // Only standard output is compared. The length 2000 is above the limit of 1000 and is asked
  // again without a word there.
  for (const auto& c : cases) {
    const ProgramRun result = runWith(c.arguments, c.input);
    EXPECT_EQ(result.out, c.out) << c.name;
  }
}

TEST_F(TrakmerRun, UsageErrorsExitWith64AndWriteNothing) {
  const struct {
    std::vector<std::string> arguments;
    std::string err;
  } cases[] = {
      {{"--bogus"}, "trakmer: unknown option: --bogus\r\n"},
      {{"-l", "1001", "-t", "o"},
       "trakmer: bad value of option --length: \"1001\" (give a number of kilometres from 0 to "
       "1000)\r\n"},
      {{"--train", "x"},
       "trakmer: bad value of option --train: \"x\" (give o (a stopping train) or p (a fast "
       "train))\r\n"},
      {{"--seed", "dwa"},
       "trakmer: bad value of option --seed: \"dwa\" (give a number from 0 to "
       "18446744073709551615)\r\n"},
  };
  // Both are needed: a run that got through could change dzwieki.dat without changing the list of
  // names.
  const std::string before = dir_.listing();
  const std::string sounds = dir_.get("dzwieki.dat");
  for (const auto& c : cases) {
    // The input holds a full set of good answers, so a program that ignored the bad option would
    // go on and make a route.
    const ProgramRun result = runWith(c.arguments, "1\no\n\n");
    EXPECT_EQ(result.exitCode, 64) << c.err;
    EXPECT_EQ(result.out, "") << c.err;
    EXPECT_EQ(result.err, c.err + "Try: trakmer --help\r\n");
  }
  EXPECT_EQ(dir_.listing(), before);
  EXPECT_EQ(dir_.get("dzwieki.dat"), sounds);
}

TEST_F(TrakmerRun, HelpAndVersionExitWith0) {
  for (const char* option : {"--help", "--version"}) {
    const ProgramRun result = runWith({option});
    EXPECT_EQ(result.exitCode, 0) << option;
    // Compares two truths: --version has to begin with this line, and --help must not.
    EXPECT_EQ(result.out.find("Trakmer 1.91\r\n") == 0, std::string(option) == "--version");
    EXPECT_EQ(result.err, "") << option;
  }
}

TEST_F(TrakmerRun, DirectoryOptionRunsThereWithRelativeNames) {
  ScratchDir elsewhere;
  // The values are joined to their options here: -l1 is length 1, -to is train o and -or.dat is
  // the route file r.dat.
  const ProgramRun result = runProgram(TRAKMER_BINARY, elsewhere.path(), "",
                                       {"-C", dir_.path(), "-q", "-l1", "-to", "-or.dat"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(dir_.get("r.dat"), kOneKilometreRoute);
  // The directory where the program was started stays empty; the route went to the one named by
  // -C.
  EXPECT_EQ(elsewhere.listing(), "");

  const ProgramRun missing = runWith({"-C", "brak", "-s", "3"});
  EXPECT_EQ(missing.exitCode, 3);
  // No banner comes before the message, so the directory is changed before anything else is
  // printed.
  EXPECT_EQ(missing.out, "Runtime error 003 at 0001:0401.\r\nseed: 3\r\n");
  EXPECT_EQ(missing.err, "trakmer: brak: " + platform::noSuchFileWords() + " (option -C)\r\n");
}

TEST_F(TrakmerRun, SummaryComesAfterTheRouteAndBeforeTheSeed) {
  // Length and train are given, so the one empty line answers the question for the file name.
  const ProgramRun result = runWith({"--summary", "-s", "4", "-l", "1", "-t", "o"}, "\n");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  const std::string stars = "*\r\n**\r\n\r\n";
  const std::size_t report = result.out.find(stars);
  ASSERT_NE(report, std::string::npos) << result.out;
  // 48 is the length of the expected line with its CR LF. Three modules of 100000 positions make
  // 300000 units, and 200000 units are 1 km, hence 1.5 km.
  EXPECT_EQ(result.out.substr(report + stars.size(), 48),
            "route length: 1.5 km, 300000 units of position\r\n");
  // One 'z_p record for each of the three modules, all at 110. The seed line in the same string
  // shows that nothing comes between it and the summary.
  EXPECT_NE(result.out.find("\r\nspeed records: 3, lowest 110 km/h, highest 110 km/h\r\n"
                            "seed: 4\r\n"),
            std::string::npos)
      << result.out;
}

}  // namespace
}  // namespace trakmer

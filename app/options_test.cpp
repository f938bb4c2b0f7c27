/*
 * Checks the command line from the argument list to the exit code, without starting a run.
 * Argument lists go through parseCommandLine; the result is compared as one line of text, or
 * passed on to the functions that print answers, choose the random source, change directory or
 * write the seed line. One fixed clock seed is shared by the cases, so that a seed from the
 * command line can be told from the default. Streams are string streams, and a failing output is
 * imitated by setting badbit. The directory test alone changes state of the whole process and has
 * to put it back.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "console/run_time_stop.h"
#include "testing/scratch_dir.h"
#include "testing/system_facts.h"

namespace trakmer {
namespace {

// Stands in for the clock. parsed() leaves a seed equal to it out of its text, so a case with
// "--seed 777" would look like one without --seed; use another number to show that a seed was
// taken.
constexpr std::uint64_t kClockSeed = 777;

// The parsed command line in one line: what it asks for and every setting
// that differs from a run without arguments.
std::string parsed(const std::vector<std::string>& arguments) {
  const CommandLine command = parseCommandLine(arguments, kClockSeed);
  // Help, version and a usage error return at once, without the settings. "--help --seed 5"
  // therefore gives just "help", although its seed is stored too.
  switch (command.answer) {
    case CommandAnswer::usageError:
      return "error: " + command.usageError;
    case CommandAnswer::help:
      return "help";
    case CommandAnswer::version:
      return "version";
    case CommandAnswer::check:
    case CommandAnswer::plot:
    case CommandAnswer::copy:
    case CommandAnswer::gallery:
    case CommandAnswer::run:
      break;
  }
  // The two words for a run rest on withArguments, which is set from the list as given, before
  // "--" is cut off: {"--"} is "run", {} is "run without arguments".
  std::string text = command.answer == CommandAnswer::check  ? "check"
                     : command.answer == CommandAnswer::plot ? "plot " + command.plot.routePath
                     : command.answer == CommandAnswer::copy ? "copy " + command.copy
                     : command.answer == CommandAnswer::gallery
                         ? "gallery " + std::to_string(command.galleryRoutes)
                     : command.withArguments ? "run"
                                             : "run without arguments";
  // From here on the settings follow in the order of these lines, not in that of the arguments:
  // "-qs 9" gives "run seed=9 quiet". A new setting needs its own line here, or the tests cannot
  // see it, and its place must agree with the expected texts.
  if (command.checkRuns > 0) text += " runs=" + std::to_string(command.checkRuns);
  if (command.plot.format == PlotFormat::csv) text += " csv";
  if (!command.profile.empty()) text += " profile=" + command.profile;
  if (command.seed != kClockSeed) text += " seed=" + std::to_string(command.seed);
  const GivenAnswers& answers = command.run.answers;
  // Tests whether an answer is there, not its value, so a length of 0 still shows as "length=0"
  // and differs from no length, which the dialog would ask for.
  if (answers.targetLength) text += " length=" + std::to_string(*answers.targetLength);
  if (answers.trainKind) text += answers.trainKind == TrainKind::stopping ? " train=o" : " train=p";
  if (answers.outputName) text += " output=" + *answers.outputName;
  for (const std::string& directory : command.directories) text += " directory=" + directory;
  if (command.run.quiet) text += " quiet";
  if (command.run.summary) text += " summary";
  if (!command.run.withModule.empty()) text += " with=" + command.run.withModule;
  for (const std::string& name : command.run.withoutModules) text += " without=" + name;
  return text;
}

TEST(ParseCommandLine, TakesEveryOptionInItsGnuForms) {
  // Several rows hold only because options are applied in the table's order, not the order given.
  // With "--check --version" check is set first and version replaces it; with "--version --help"
  // help is set first and version leaves it alone. Thirty zeros and "12" make 32 characters, the
  // longest length answer taken, and "$0A" is hexadecimal for 10. "/?" asks for help only where no
  // option took it: after -o it is the file's name.
  const struct {
    std::vector<std::string> arguments;
    const char* parsed;
  } cases[] = {
      {{}, "run without arguments"},
      {{"--"}, "run"},
      {{"--seed", "5"}, "run seed=5"},
      {{"--seed=18446744073709551615"}, "run seed=18446744073709551615"},
      {{"-s0"}, "run seed=0"},
      {{"-s", "1", "--seed", "2"}, "run seed=2"},
      {{"--length", "12", "--train", "p", "--output", "r.dat"},
       "run length=12 train=p output=r.dat"},
      {{"-l", "$0A", "-t", "o", "-o", "a b.dat"}, "run length=10 train=o output=a b.dat"},
      {{"-l0"}, "run length=0"},
      {{"--length=1000"}, "run length=1000"},
      {{"-l", std::string(30, '0') + "12"}, "run length=12"},
      {{"-C", "pack"}, "run directory=pack"},
      {{"--directory=../pack"}, "run directory=../pack"},
      // Each -C is entered from the one before, as make and git do.
      {{"-C", "a", "-C", "b", "--directory=/c"}, "run directory=a directory=b directory=/c"},
      {{"-q", "--"}, "run quiet"},
      {{"-q", "--summary"}, "run quiet summary"},
      {{"-qs", "9"}, "run seed=9 quiet"},
      {{"-h"}, "help"},
      {{"--help", "--seed", "5"}, "help"},
      {{"--version"}, "version"},
      {{"--version", "--help"}, "help"},
      {{"--check", "--version"}, "version"},
      {{"--check", "-C", "pack", "--runs=3", "-l", "10"}, "check runs=3 length=10 directory=pack"},
      {{"--plot", "r.dat", "--csv", "-o", "-", "-t", "p"}, "plot r.dat csv train=p output=-"},
      {{"--copy", "nowy.dat", "-s", "5", "-t", "p", "-o", "k.dat", "-C", "pack"},
       "copy nowy.dat seed=5 train=p output=k.dat directory=pack"},
      {{"--profile", "r.svg", "-o", "r.dat"}, "run profile=r.svg output=r.dat"},
      // --without is given once for each module, in every job that makes routes.
      {{"-q", "-l", "3", "--without", "a.dat", "--without=b.dat"},
       "run length=3 quiet without=a.dat without=b.dat"},
      {{"--check", "--runs", "2", "--without", "a.dat"}, "check runs=2 without=a.dat"},
      {{"--gallery", "8", "-s", "5", "-l", "20", "-t", "o"}, "gallery 8 seed=5 length=20 train=o"},
      {{"--gallery=3", "-o", "g.HTM", "-C", "pack", "--with", "c.dat", "--without", "a.dat"},
       "gallery 3 output=g.HTM directory=pack with=c.dat without=a.dat"},
      {{"--gallery", "1000", "-o", "-"}, "gallery 1000 output=-"},
      // As Windows programs take it; a value that begins with "/" is a value.
      {{"/?"}, "help"},
      {{"-q", "/?", "-l", "3"}, "help"},
      {{"--plot", "/temp/fs.dat"}, "plot /temp/fs.dat"},
      {{"-o", "/?", "-C", "/gry"}, "run output=/? directory=/gry"},
  };
  for (const auto& c : cases) {
    // EXPECT lets the loop go on after a mismatch, so one run shows all the rows that fail; the
    // printed arguments tell which row it was.
    EXPECT_EQ(parsed(c.arguments), c.parsed) << testing::PrintToString(c.arguments);
  }
}

TEST(ParseCommandLine, NamesWhatIsWrongWithABadCommandLine) {
  // A line with several mistakes gets the message of the first check that fails: stray arguments,
  // then values in table order, then options against the job, then the rules between options. So
  // "--help --foo" is an unknown option and "--help -l 5000" a bad length, even though help was
  // asked for. With "--plot" and "--copy" together, plot comes first in the table and takes the
  // job, so --copy is the one named. "-o --" lacks a value because the list is cut at "--" before
  // the options are read.
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {{"--foo"}, "unknown option: --foo"},
      {{"--foo=3"}, "unknown option: --foo=3"},
      {{"-x"}, "unknown option: -x"},
      {{"trasa.dat"}, "unexpected argument: trasa.dat"},
      // "--" ends the options: what follows is an argument, never an option.
      {{"--", "--seed"}, "unexpected argument: --seed"},
      {{"-o", "a.dat", "--", "-o", "b.dat"}, "unexpected argument: -o"},
      {{"-q", "--", "--seed", "7"}, "unexpected argument: --seed"},
      {{"--", "--help"}, "unexpected argument: --help"},
      {{"--", "--", "x"}, "unexpected argument: --"},
      {{"-o", "--"}, "option --output needs a value"},
      {{"--check", "--length", "5"}, "option --length goes with --check only together with --runs"},
      {{"--seed"}, "option --seed needs a value"},
      {{"--seed="}, "option --seed needs a value"},
      {{"--length", "--quiet"}, "option --length needs a value"},
      {{"-o", ""}, "option --output needs a value"},
      {{"-C"}, "option --directory needs a value"},
      {{"--seed", "abc"},
       "bad value of option --seed: \"abc\" (give a number from 0 to 18446744073709551615)"},
      {{"--seed", "-1"},
       "bad value of option --seed: \"-1\" (give a number from 0 to 18446744073709551615)"},
      {{"--seed", "18446744073709551616"},
       "bad value of option --seed: \"18446744073709551616\" (give a number from 0 to "
       "18446744073709551615)"},
      {{"--seed", "5\r"},
       "bad value of option --seed: \"5\r\" (give a number from 0 to 18446744073709551615)"},
      {{"--length", "1001"},
       "bad value of option --length: \"1001\" (give a number of kilometres from 0 to 1000)"},
      {{"--length", "-1"},
       "bad value of option --length: \"-1\" (give a number of kilometres from 0 to 1000)"},
      {{"-l", "12abc"},
       "bad value of option --length: \"12abc\" (give a number of kilometres from 0 to 1000)"},
      // The dialog reads 32 characters of this answer, as 0 km.
      {{"-l", "000000000000000000000000000000012"},
       "bad value of option --length: \"000000000000000000000000000000012\" (give a number of "
       "kilometres from 0 to 1000, of 32 characters at most, as in the dialog)"},
      {{"--train", "O"},
       "bad value of option --train: \"O\" (give o (a stopping train) or p (a fast train))"},
      {{"-t", "op"},
       "bad value of option --train: \"op\" (give o (a stopping train) or p (a fast train))"},
      {{"--quiet=yes"}, "option --quiet takes no value"},
      {{"--copy", "m.dat", "-l", "5"}, "option --length does not go with --copy"},
      {{"--copy", "m.dat", "--csv"}, "option --csv does not go with --copy"},
      {{"--plot", "r.dat", "--copy", "m.dat"}, "option --copy does not go with --plot"},
      {{"--help", "--foo"}, "unknown option: --foo"},
      {{"--help", "-l", "5000"},
       "bad value of option --length: \"5000\" (give a number of kilometres from 0 to 1000)"},
      // The slash forms of Windows programs are no options, on any system.
      {{"/q"},
       "unexpected argument: /q (options are written with - or --, as -q; help: /? or --help)"},
      {{"/seed:3"},
       "unexpected argument: /seed:3 (options are written with - or --, as --seed; help: /? or "
       "--help)"},
      {{"/temp/fs.dat"}, "unexpected argument: /temp/fs.dat"},
      {{"--", "/?"}, "unexpected argument: /?"},
      {{"--gallery", "0"}, "bad value of option --gallery: \"0\" (give a number from 1 to 1000)"},
      {{"--gallery", "1001"},
       "bad value of option --gallery: \"1001\" (give a number from 1 to 1000)"},
      // -o of a route run given by habit: the page would replace the route.
      {{"--gallery", "2", "-o", "trasa.dat"},
       "bad value of option --output: \"trasa.dat\" (with --gallery: the name of a page, ending "
       "in .html or .htm, or - for standard output)"},
      {{"--gallery", "2", "-q"}, "option --quiet does not go with --gallery"},
      {{"--gallery", "2", "--runs", "3"}, "option --runs does not go with --gallery"},
      {{"--plot", "r.dat", "--without", "a.dat"}, "option --without does not go with --plot"},
      {{"--check", "--without", "a.dat"},
       "option --without goes with --check only together with --runs"},
      {{"--with", "a.dat", "--without", "b.dat", "--without", "a.dat"},
       "options --with and --without name the same module: a.dat"},
      // Names are told apart by their first 12 characters, as the generator stores them.
      {{"--gallery", "2", "--without", "szlak0a_nowy", "--with", "szlak0a_nowy.dat"},
       "options --with and --without name the same module: szlak0a_nowy"},
  };
  for (const auto& c : cases) {
    // The prefix comes from parsed(), so a command line that is accepted by mistake cannot match
    // any message here.
    EXPECT_EQ(parsed(c.arguments), std::string("error: ") + c.message)
        << testing::PrintToString(c.arguments);
  }
}

struct Answer {
  int code;
  std::string out;
  std::string err;
};

// Keeps the two streams apart, so that a test can also see that nothing went to the other one. For
// a route, a check or another real job the result is code 0 and two empty texts, as
// answerWithoutRun leaves those alone.
Answer answer(const std::vector<std::string>& arguments) {
  std::ostringstream out;
  std::ostringstream err;
  const int code = answerWithoutRun(parseCommandLine(arguments, kClockSeed), out, err);
  return {code, out.str(), err.str()};
}

TEST(AnswerWithoutRun, UsageErrorIsOneLineAndAHintWithCode64) {
  const Answer result = answer({"--length", "x"});
  EXPECT_EQ(result.code, kUsageError);
  EXPECT_EQ(result.out, "");
  // Two writes make this text: the diagnostic with the program's name in front, then the hint.
  // Both end with CR LF on every system.
  EXPECT_EQ(result.err,
            "trakmer: bad value of option --length: \"x\" (give a number of kilometres from 0 to "
            "1000)\r\n"
            "Try: trakmer --help\r\n");
}

TEST(AnswerWithoutRun, HelpListsTheOptionsTableInOneColumn) {
  const Answer result = answer({"--help"});
  EXPECT_EQ(result.code, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, helpText());
  // rfind from position 0 can match only at the start, so this asks whether the text begins with
  // the usage line.
  EXPECT_EQ(result.out.rfind("Usage: trakmer [OPTION]...\r\n", 0), 0u);
  // The leading line end ties each piece to the start of a line, and the spaces check the column.
  // The widest left side is "      --without MODULE" with 22 characters; two more put the help at
  // 24, so "  -s, --seed N" with its 14 gets 10 spaces. A longer option name or value name moves
  // the column and changes these texts.
  for (const char* line : {"\r\n  -s, --seed N          the seed of the draws, from 0 to ",
                           "\r\n  -C, --directory DIR   work in DIR: the pack",
                           "\r\n      --summary         a report on the route after the run\r\n"}) {
    EXPECT_NE(result.out.find(line), std::string::npos) << line;
  }
  std::istringstream lines(result.out);
  for (std::string line; std::getline(lines, line);) {
    // getline cuts at LF and leaves the CR, which counts here: 80 allows 79 bytes of text. A blank
    // line of the help still holds its CR, so back() has a character to read.
    EXPECT_LE(line.size(), 80u) << line;
    EXPECT_EQ(line.back(), '\r') << line;
  }
}

TEST(AnswerWithoutRun, VersionIsTheBanner) {
  const Answer result = answer({"--version"});
  EXPECT_EQ(result.code, 0);
  EXPECT_EQ(result.out, std::string(kBannerTitle) + "\r\n" + std::string(kBannerNotice) + "\r\n");
}

TEST(AnswerWithoutRun, FailedWriteGivesCode101) {
  std::ostringstream out;
  std::ostringstream err;
  // With badbit set the stream takes no output. The write then ends in a RunTimeStop, which
  // writeAnswer catches: its code replaces the 0 of a good answer, and its reason goes to the
  // other stream.
  out.setstate(std::ios::badbit);
  EXPECT_EQ(answerWithoutRun(parseCommandLine({"--help"}, kClockSeed), out, err), 101);
  EXPECT_EQ(err.str(), "trakmer: standard output: write failed\r\n");
}

std::vector<std::uint16_t> drawsAfterReseeding(RandomSource& source) {
  // Reseeding comes before the draws because that is where the two kinds of source part: one keeps
  // its sequence, the other starts again from the clock.
  randomize(source);
  std::vector<std::uint16_t> draws;
  for (int i = 0; i < 8; ++i) draws.push_back(random(source, 1000));
  return draws;
}

TEST(RandomSourceFor, OnlyARunWithArgumentsFollowsFromItsSeedAlone) {
  // The expected sequence is made without a command line. "-q" gives no seed, so that run falls
  // back on the same clock seed and has to draw the same numbers.
  XoshiroRandom fromSeed(kClockSeed, Reseeding::keepSequence);
  const std::vector<std::uint16_t> seeded = drawsAfterReseeding(fromSeed);

  XoshiroRandom withArguments = randomSourceFor(parseCommandLine({"-q"}, kClockSeed));
  EXPECT_EQ(drawsAfterReseeding(withArguments), seeded);
  // This source starts from the same seed as the others, so the difference below can come only
  // from the reseeding that a run without arguments allows.
  XoshiroRandom withoutArguments = randomSourceFor(parseCommandLine({}, kClockSeed));
  EXPECT_NE(drawsAfterReseeding(withoutArguments), seeded);
}

TEST(EnterDirectory, MakesTheDirectoryCurrentOrStopsWithCode3AndTheSystemsReason) {
  // The current directory belongs to the whole process, so it is kept here and entered again at
  // the end, for the tests that follow and before `dir` goes out of scope.
  const std::filesystem::path before = std::filesystem::current_path();
  ScratchDir dir;
  dir.put("plik", "");
  // A name that does not exist, a plain file and a name of 300 characters fail for different
  // reasons of the system, yet all stop with the same code; only the words differ.
  const struct {
    std::string directory;
    std::string reason;
  } cases[] = {
      {dir.file("brak"), platform::noSuchFileWords()},
      {dir.file("plik"), platform::notADirectoryWords()},
      {dir.file(std::string(300, 'k')), platform::nameTooLongWords()},
  };
  for (const auto& c : cases) {
    CommandLine command = parseCommandLine({"-C", c.directory}, kClockSeed);
    try {
      enterDirectory(command);
      // Reached only when enterDirectory returns. It marks the test as failed but lets the
      // remaining cases run.
      ADD_FAILURE() << "no stop for " << c.directory;
    } catch (const RunTimeStop& stop) {
      EXPECT_EQ(stop.code, kPathNotFound) << c.directory;
      // The place is kDirectoryPlace, written as unit and offset in four hexadecimal digits each;
      // the code is filled up to three digits. Changing that constant changes this line.
      EXPECT_EQ(stopMessage(stop), "Runtime error 003 at 0001:0401.\r\n");
      EXPECT_EQ(std::string(stop.what()), c.directory + ": " + c.reason + " (option -C)");
    }
    // A directory that cannot be entered must leave the process where it was, or the next case
    // would start from somewhere else.
    EXPECT_EQ(std::filesystem::current_path(), before);
  }
  // Each -C is entered from the one before.
  ASSERT_TRUE(std::filesystem::create_directories(dir.file("a/b")));
  // "a" and "b" are relative names, found only if each is entered from the directory before it.
  enterDirectory(parseCommandLine({"-C", dir.path(), "-C", "a", "-C", "b"}, kClockSeed));
  // Compares the directories themselves, not their spelling, so a symbolic link on the way to the
  // scratch directory does no harm.
  EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), dir.file("a/b")));
  std::filesystem::current_path(before);
}

TEST(EndWithSeedLine, EndsARunWithArgumentsAndKeepsItsCode) {
  // `code` is what the run ended with and `result` what the program should return. The last two
  // rows differ only in `code`: a failed write turns 0 into 101, but a run that already failed
  // with 2 keeps its 2. A gallery writes no seed line although it has arguments, and "-q" shows
  // the clock's seed, 777, as that is the one to repeat the run with.
  const struct {
    std::vector<std::string> arguments;
    int code;
    bool outFails;
    std::string out;
    int result;
  } cases[] = {
      {{}, 0, false, "", 0},
      {{"--seed", "42"}, 0, false, "seed: 42\r\n", 0},
      // The seed alone does not repeat a route that leaves modules out.
      {{"-s", "42", "--without", "a.dat", "--without", "b.dat"},
       0,
       false,
       "seed: 42 --without a.dat --without b.dat\r\n",
       0},
      {{"--gallery", "2"}, 0, false, "", 0},
      {{"-q"}, 2, false, "seed: 777\r\n", 2},
      {{"-q"}, 0, true, "", 101},
      {{"-q"}, 2, true, "", 2},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    std::ostringstream err;
    if (c.outFails) out.setstate(std::ios::badbit);
    const CommandLine command = parseCommandLine(c.arguments, kClockSeed);
    // midLine is left at false, so the expected texts start with "seed:" and not with a line end.
    EXPECT_EQ(endWithSeedLine(command, out, err, c.code), c.result)
        << testing::PrintToString(c.arguments);
    EXPECT_EQ(out.str(), c.out) << testing::PrintToString(c.arguments);
  }
}

}  // namespace
}  // namespace trakmer

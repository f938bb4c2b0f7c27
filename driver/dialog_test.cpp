/*
 * Runs the dialog on string streams and compares the settings and, for accepted answers, the exact
 * console text, so a question asked once too often or in the wrong order fails. Further tests
 * cover answers given beforehand, names around the length limit, numbers that stop the run and
 * input that ends early.
 */
#include "driver/dialog.h"

#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <string>

#include "console/run_time_stop.h"

namespace trakmer {
namespace {

// These texts are separate from the dialog's own, so a change of wording there shows up as a
// failure. kName and kRange carry the CR LF that ends their lines; the other two questions have
// none.
constexpr const char* kLength = "Jak dluga trase mam wygenerowac? (podaj ilosc kilometrow)  ";
constexpr const char* kTrain = "Czy chcesz prowadzic pociag osobowy czy pospieszny? (o/p)  ";
constexpr const char* kName =
    "Pod jaka nazwa zapisac wygenerowany plik? (domyslnie: trasa.dat) \r\n";
constexpr const char* kRange = "Podaj liczbe kilometrow od 0 do 1000.\r\n";

struct DialogCase {
  const char* name;
  std::string input;
  std::uint32_t length;
  TrainKind kind;
  std::string outputName;
  std::string console;
};

TEST(AskRouteSettings, ReadsTheThreeAnswers) {
  const std::string ask = std::string(kLength) + kTrain + kName;
  // In the row that asks for the train again, 'O', the blank of " o", 'x' and the empty line are
  // each refused before 'p', which makes five questions. In the last row 1001 and -1 each add a
  // range line and one more length question.
  const DialogCase cases[] = {
      {"plain", "12\no\nmoja.dat\n", 12, TrainKind::stopping, "moja.dat", ask},
      {"word after the number", "12 word\np\n\n", 12, TrainKind::fast, "trasa.dat", ask},
      {"empty lines before the number", "\n\n  \t7\no\nx\n", 7, TrainKind::stopping, "x", ask},
      {"hexadecimal", "$0A\no\n\n", 10, TrainKind::stopping, "trasa.dat", ask},
      {"DOS line ends", "5\r\np\r\nr.dat\r\n", 5, TrainKind::fast, "r.dat", ask},
      {"CR line ends", "5\rp\rr.dat\r", 5, TrainKind::fast, "r.dat", ask},
      {"name is not trimmed", "1\no\n a b \n", 1, TrainKind::stopping, " a b ", ask},
      {"zero", "0\no\n", 0, TrainKind::stopping, "trasa.dat", ask},
      {"largest", "1000\no\n", 1000, TrainKind::stopping, "trasa.dat", ask},
      {"end of input at the name", "3\np", 3, TrainKind::fast, "trasa.dat", ask},
      {"train asked again", "3\nO\n o\nx\n\np\nn\n", 3, TrainKind::fast, "n",
       std::string(kLength) + kTrain + kTrain + kTrain + kTrain + kTrain + kName},
      {"only the first character counts", "3\nox\n", 3, TrainKind::stopping, "trasa.dat", ask},
      // The first 32 characters of the answer are its number (--length refuses a longer one).
      {"long answer", std::string(kLengthAnswerChars, '0') + "12\no\n", 0, TrainKind::stopping,
       "trasa.dat", ask},
      {"out of range asked again", "1001\n-1\n4\no\n", 4, TrainKind::stopping, "trasa.dat",
       std::string(kLength) + kRange + kLength + kRange + kLength + kTrain + kName},
  };
  for (const DialogCase& c : cases) {
    std::istringstream in(c.input);
    std::ostringstream out;
    const std::optional<RouteSettings> settings = askRouteSettings(in, out);
    ASSERT_TRUE(settings) << c.name;
    EXPECT_EQ(settings->targetLength, c.length) << c.name;
    EXPECT_EQ(settings->trainKind, c.kind) << c.name;
    EXPECT_EQ(settings->outputName, c.outputName) << c.name;
    EXPECT_EQ(out.str(), c.console) << c.name;
  }
}

TEST(AskRouteSettings, AsksOnlyForTheAnswersNotGiven) {
  const struct {
    const char* name;
    GivenAnswers given;
    std::string input;
    std::string console;
    // What must still be in the stream afterwards: a question that is not asked must not use up a
    // line.
    std::string unread;
  } cases[] = {
      {"length given", {12, {}, {}}, "p\nr.dat\nrest", std::string(kTrain) + kName, "rest"},
      {"train and name given", {{}, TrainKind::fast, "r.dat"}, "12\nrest", kLength, "rest"},
      {"all given", {12, TrainKind::fast, "r.dat"}, "rest", "", "rest"},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.input);
    std::ostringstream out;
    const std::optional<RouteSettings> settings = askRouteSettings(in, out, c.given);
    ASSERT_TRUE(settings) << c.name;
    // Every row ends in the same three answers, typed or given, so the expected values are
    // constants.
    EXPECT_EQ(settings->targetLength, 12u) << c.name;
    EXPECT_EQ(settings->trainKind, TrainKind::fast) << c.name;
    EXPECT_EQ(settings->outputName, "r.dat") << c.name;
    EXPECT_EQ(out.str(), c.console) << c.name;
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.unread) << c.name;
  }
}

TEST(AskRouteSettings, NameLongerThan255CharactersIsNotCutTo255) {
  // The longest name allowed, the first one too long, and one well past it, which comes back as
  // 256 characters.
  for (const std::size_t size : {255u, 256u, 300u}) {
    std::istringstream in("1\no\n" + std::string(size, 'n') + "\n");
    std::ostringstream out;
    // Cut to 255, a longer name would pass for another one; 256 tells it is too long.
    EXPECT_EQ(askRouteSettings(in, out)->outputName,
              std::string(std::min<std::size_t>(size, 256), 'n'));
  }
}

TEST(AskRouteSettings, LengthThatIsNoWholeNumberStopsWith106) {
  // The token runs up to a blank, so "12abc" is judged whole; 99999999999 does not fit in 32 bits.
  for (const char* input : {"12abc\no\n", "abc\n", "+\n", "99999999999\n", "1.5\n"}) {
    std::istringstream in(input);
    std::ostringstream out;
    // Stays 0 if nothing is thrown, and the comparison then fails.
    int code = 0;
    try {
      askRouteSettings(in, out);
    } catch (const RunTimeStop& stop) {
      code = stop.code;
    }
    EXPECT_EQ(code, kInvalidNumber) << input;
  }
}

TEST(AskRouteSettings, EndOfInputBeforeATrainAnswerGivesNothing) {
  // With no input at all the length is taken as 0 and the train question meets the end; in "5\nO"
  // the letter is refused first and the next read meets the end.
  for (const char* input : {"", "5\n", "5\nx\n", "5\nO"}) {
    std::istringstream in(input);
    std::ostringstream out;
    EXPECT_FALSE(askRouteSettings(in, out)) << input;
  }
}

}  // namespace
}  // namespace trakmer

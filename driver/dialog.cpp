/*
 * Asks for length, train and name in that order, passing over what the caller already gave, and
 * gathers the replies in a RouteSettings. One ConsoleInput serves all the questions, since it
 * remembers a CR between reads. Each helper uses up the whole line of its answer, so the next
 * question starts on a fresh one.
 */
#include "driver/dialog.h"

#include "console/console.h"
#include "driver/console_input.h"
#include "messages/translation.h"
#include "routeline/route_line.h"

namespace trakmer {

namespace {

constexpr StopPlace kNumberPlace{kDriverUnit, 0x0303};

constexpr std::string_view kLengthQuestion =
    "Jak dluga trase mam wygenerowac? (podaj ilosc kilometrow)  ";
constexpr std::string_view kTrainQuestion =
    "Czy chcesz prowadzic pociag osobowy czy pospieszny? (o/p)  ";
constexpr std::string_view kNameQuestion =
    "Pod jaka nazwa zapisac wygenerowany plik? (domyslnie: trasa.dat) ";
constexpr std::string_view kLengthRange = "Podaj liczbe kilometrow od 0 do 1000.";

// Control characters count too, so tabs, NUL and '\n' are blanks; the end of input is not, which
// lets the loops below stop there.
bool isBlank(int c) { return c != ConsoleInput::kEnd && static_cast<unsigned char>(c) <= ' '; }

// Reads the whole number of the length answer: blanks and line ends before it
// are passed over, the rest of its line is discarded. 0 at the end of input.
std::int32_t readWholeNumber(ConsoleInput& input) {
  int c;
  do c = input.get();
  while (isBlank(c));
  if (c == ConsoleInput::kEnd) return 0;
  std::string token;
  for (; c != ConsoleInput::kEnd && !isBlank(c); c = input.get()) {
    if (token.size() < kLengthAnswerChars) token.push_back(static_cast<char>(c));
  }
  // A token ended by '\n' has used up its line; skipping again would swallow the train answer.
  // After "12 word" a blank ended the token and "word" is still to be dropped.
  if (c != '\n' && c != ConsoleInput::kEnd) input.skipLine();
  std::int32_t value = 0;
  if (!parseWholeNumber(token, value)) {
    throw RunTimeStop{kInvalidNumber, kNumberPlace,
                      tr("standard input: \"%s\" is no whole number", token)};
  }
  return value;
}

std::uint32_t askLength(ConsoleInput& input, std::ostream& out) {
  for (;;) {
    consoleWrite(out, kLengthQuestion, kDialogPlace);
    const std::int32_t answer = readWholeNumber(input);
    if (answer >= 0 && static_cast<std::uint32_t>(answer) <= kMaxRouteKilometres) {
      return static_cast<std::uint32_t>(answer);
    }
    consoleWriteLine(out, kLengthRange, kDialogPlace);
  }
}

std::optional<TrainKind> askTrainKind(ConsoleInput& input, std::ostream& out) {
  for (;;) {
    consoleWrite(out, kTrainQuestion, kDialogPlace);
    const int answer = input.get();
    if (answer == ConsoleInput::kEnd) return std::nullopt;
    // An empty answer is its own line end, so skipping there would lose the next line. Only the
    // first character counts: " o" is asked again.
    if (answer != '\n') input.skipLine();
    if (answer == 'o') return TrainKind::stopping;
    if (answer == 'p') return TrainKind::fast;
  }
}

}  // namespace

std::optional<RouteSettings> askRouteSettings(std::istream& in, std::ostream& out,
                                              const GivenAnswers& given) {
  ConsoleInput input(in);
  RouteSettings settings;
  settings.targetLength = given.targetLength ? *given.targetLength : askLength(input, out);
  const std::optional<TrainKind> kind =
      given.trainKind ? given.trainKind : askTrainKind(input, out);
  if (!kind) return std::nullopt;
  settings.trainKind = *kind;
  if (given.outputName) {
    settings.outputName = *given.outputName;
    return settings;
  }
  consoleWriteLine(out, kNameQuestion, kDialogPlace);
  // One character more than a name may have, so that a longer name is told
  // from one of 255 characters and refused rather than cut.
  settings.outputName = input.readLine(kMaxLineLength + 1);
  // An empty line and the end of input both arrive here as an empty string, so the input "3\np"
  // gets the default name.
  if (settings.outputName.empty()) settings.outputName = kDefaultRouteName;
  return settings;
}

}  // namespace trakmer

#include "app/options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/platform.h"
#include "plot/gallery_page.h"
#include "routeline/console.h"
#include "routeline/route_line.h"
#include "routeline/run_time_stop.h"

namespace trakmer {

namespace {

constexpr StopPlace kDirectoryPlace{kDriverUnit, 0x0401};

// What an option does with its value: stores it into the command line and
// returns "", or returns what a good value looks like when it is not one.
// A flag is given no value.
using StoreValue = std::string (*)(CommandLine& command, const std::string& value);

std::string storeSeed(CommandLine& command, const std::string& value) {
  const char* const end = value.data() + value.size();
  const auto [stop, error] = std::from_chars(value.data(), end, command.seed);
  command.seedGiven = true;
  return error == std::errc() && stop == end ? "" : "podaj liczbe od 0 do 18446744073709551615";
}

std::string storeLength(CommandLine& command, const std::string& value) {
  // The dialog's number syntax, so that an answer means the same in both
  // places; the dialog would drop the end of a longer one.
  if (value.size() > kLengthAnswerChars)
    return "podaj liczbe kilometrow od 0 do 1000, najwyzej " + std::to_string(kLengthAnswerChars) +
           " znaki, jak w dialogu";
  std::int32_t length = 0;
  if (!parseWholeNumber(value, length) || length < 0 ||
      static_cast<std::uint32_t>(length) > kMaxRouteKilometres) {
    return "podaj liczbe kilometrow od 0 do 1000";
  }
  command.run.answers.targetLength = static_cast<std::uint32_t>(length);
  return "";
}

std::string storeTrain(CommandLine& command, const std::string& value) {
  if (value != "o" && value != "p") return "podaj o (pociag osobowy) albo p (pospieszny)";
  command.run.answers.trainKind = value == "o" ? TrainKind::stopping : TrainKind::fast;
  return "";
}

std::string storeOutput(CommandLine& command, const std::string& value) {
  command.run.answers.outputName = value;
  return "";
}

std::string storeDirectory(CommandLine& command, const std::string& value) {
  command.directories.push_back(value);
  return "";
}

std::string storeWith(CommandLine& command, const std::string& value) {
  command.run.withModule = value;
  return "";
}

std::string storeWithout(CommandLine& command, const std::string& value) {
  command.run.withoutModules.push_back(value);
  return "";
}

std::string setQuiet(CommandLine& command, const std::string&) {
  command.run.quiet = true;
  return "";
}

std::string setSummary(CommandLine& command, const std::string&) {
  command.run.summary = true;
  return "";
}

std::string setCheck(CommandLine& command, const std::string&) {
  if (command.answer == CommandAnswer::run) command.answer = CommandAnswer::check;
  return "";
}

std::string storeRuns(CommandLine& command, const std::string& value) {
  const char* const end = value.data() + value.size();
  const auto [stop, error] = std::from_chars(value.data(), end, command.checkRuns);
  if (error != std::errc() || stop != end || command.checkRuns < 1 || command.checkRuns > 10000)
    return "podaj liczbe od 1 do 10000";
  return "";
}

std::string storePlot(CommandLine& command, const std::string& value) {
  if (command.answer == CommandAnswer::run) command.answer = CommandAnswer::plot;
  command.plot.routePath = value;
  return "";
}

std::string storeGallery(CommandLine& command, const std::string& value) {
  if (command.answer == CommandAnswer::run) command.answer = CommandAnswer::gallery;
  const char* const end = value.data() + value.size();
  const auto [stop, error] = std::from_chars(value.data(), end, command.galleryRoutes);
  if (error != std::errc() || stop != end || command.galleryRoutes < 1 ||
      command.galleryRoutes > kMaxGalleryRoutes)
    return "podaj liczbe od 1 do " + std::to_string(kMaxGalleryRoutes);
  return "";
}

std::string storeCopy(CommandLine& command, const std::string& value) {
  if (command.answer == CommandAnswer::run) command.answer = CommandAnswer::copy;
  command.copy = value;
  return "";
}

std::string setCsv(CommandLine& command, const std::string&) {
  command.plot.format = PlotFormat::csv;
  return "";
}

std::string storeProfile(CommandLine& command, const std::string& value) {
  command.profile = value;
  return "";
}

std::string setHelp(CommandLine& command, const std::string&) {
  command.answer = CommandAnswer::help;
  return "";
}

std::string setVersion(CommandLine& command, const std::string&) {
  if (command.answer != CommandAnswer::help) command.answer = CommandAnswer::version;
  return "";
}

// The jobs that an option belongs to, as bits.
constexpr unsigned kRouteJob = 1;
constexpr unsigned kCheckJob = 2;
constexpr unsigned kPlotJob = 4;
constexpr unsigned kGalleryJob = 8;
constexpr unsigned kCopyJob = 16;
constexpr unsigned kEveryJob = kRouteJob | kCheckJob | kPlotJob | kGalleryJob | kCopyJob;

// One option of the command line.
struct OptionRow {
  char shortName;             // '\0' when there is none
  std::string_view longName;  // without its "--"
  std::string_view argument;  // the name of its value in --help; empty for a flag
  std::string_view help;      // its line in --help
  StoreValue store;
  unsigned jobs;  // where it may be given
  // Given more than once, each value is stored in turn; else the last one counts.
  bool eachValueCounts = false;
};

// Every option, in the order of --help; they are applied in this order too.
constexpr OptionRow kOptions[] = {
    {'s', "seed", "N", "ziarno losowania, od 0 do 18446744073709551615", storeSeed,
     kRouteJob | kPlotJob | kGalleryJob | kCopyJob},
    {'l', "length", "KM", "dlugosc trasy w kilometrach, od 0 do 1000", storeLength,
     kRouteJob | kCheckJob | kGalleryJob},
    {'t', "train", "o|p", "pociag osobowy (o) albo pospieszny (p)", storeTrain,
     kRouteJob | kPlotJob | kGalleryJob | kCopyJob},
    {'o', "output", "PLIK", "plik trasy (z --plot, --gallery i --copy: ich pliku)", storeOutput,
     kRouteJob | kPlotJob | kGalleryJob | kCopyJob},
    {'C', "directory", "KATALOG", "praca w katalogu KATALOG: tam pakiet i trasa", storeDirectory,
     kEveryJob, true},
    {'\0', "with", "MODUL", "trasa z modulem MODUL z moduly.dat, jak najwczesniej", storeWith,
     kRouteJob | kGalleryJob},
    {'\0', "without", "MODUL", "bez modulu MODUL z moduly.dat; mozna podac kilka", storeWithout,
     kRouteJob | kCheckJob | kGalleryJob, true},
    {'q', "quiet", "", "bez winiety, pytan i gwiazdek", setQuiet, kRouteJob},
    {'\0', "summary", "", "po przebiegu raport o trasie", setSummary, kRouteJob},
    {'\0', "profile", "PLIK", "po przebiegu wykres predkosci trasy do PLIK (SVG)", storeProfile,
     kRouteJob},
    {'\0', "check", "", "sprawdza pakiet, niczego nie zapisuje", setCheck, kCheckJob},
    {'\0', "runs", "N", "z --check: proby w pamieci, ziarna od 1 do N", storeRuns, kCheckJob},
    {'\0', "plot", "TRASA", "wykres predkosci pliku trasy TRASA (do -o PLIK)", storePlot, kPlotJob},
    {'\0', "csv", "", "z --plot: dane wykresu jako CSV zamiast SVG", setCsv, kPlotJob},
    {'\0', "gallery", "N", "galeria N tras do wyboru: strona HTML (galeria.html)", storeGallery,
     kGalleryJob},
    {'\0', "copy", "PLIK", "kopia modulu z PLIK, jaka robi z niego generator", storeCopy, kCopyJob},
    {'h', "help", "", "ten opis (takze /?)", setHelp, kEveryJob},
    {'\0', "version", "", "wersja programu", setVersion, kEveryJob},
};

// The job of a command line, as a bit of OptionRow::jobs, and its name in messages.
unsigned jobOf(CommandAnswer answer) {
  switch (answer) {
    case CommandAnswer::check:
      return kCheckJob;
    case CommandAnswer::plot:
      return kPlotJob;
    case CommandAnswer::copy:
      return kCopyJob;
    case CommandAnswer::run:
      return kRouteJob;
    case CommandAnswer::gallery:
      return kGalleryJob;
    default:
      return kEveryJob;  // help and version take any option
  }
}

std::string jobName(CommandAnswer answer) {
  return answer == CommandAnswer::check     ? "--check"
         : answer == CommandAnswer::plot    ? "--plot"
         : answer == CommandAnswer::gallery ? "--gallery"
         : answer == CommandAnswer::copy    ? "--copy"
                                            : "tworzenia trasy";
}

constexpr std::string_view kHelpIntro =
    "Uzycie: trakmer [OPCJA]...\r\n"
    "Sklada losowa trase z modulow z moduly.dat i ustawia dzwieki.dat.\r\n"
    "Bez opcji pyta o dlugosc trasy, rodzaj pociagu i nazwe pliku;\r\n"
    "odpowiedz podana opcja nie jest zadawana.\r\n"
    "\r\n";

constexpr std::string_view kHelpEnd =
    "\r\n"
    "Przebieg z opcjami konczy sie wierszem \"seed: N\": to samo ziarno, te same\r\n"
    "pliki i odpowiedzi daja te sama trase i ten sam dzwieki.dat.\r\n"
    "Kody wyjscia: 0 trasa zapisana, 1 trasa nie powstala, 64 zle opcje,\r\n"
    "inne: blad wykonania (Runtime error).\r\n";

// "--seed" for the seed, as messages name an option.
std::string longName(const OptionRow& row) { return "--" + std::string(row.longName); }

// The names as CLI11 takes them: "-s,--seed".
std::string cliNames(const OptionRow& row) {
  std::string names = row.shortName != '\0' ? std::string{'-', row.shortName, ','} : "";
  return names + longName(row);
}

// The left column of --help: "  -s, --seed N".
std::string helpNames(const OptionRow& row) {
  std::string names =
      row.shortName != '\0' ? std::string{' ', ' ', '-', row.shortName, ','} : std::string(5, ' ');
  names += " " + longName(row);
  if (!row.argument.empty()) names += " " + std::string(row.argument);
  return names;
}

// The option that "/NAME", "/NAME:VALUE" or "/NAME=VALUE" would be in the
// slash form of Windows programs, as "-n" or "--name"; "" when none is.
std::string slashFormOf(std::string_view argument) {
  if (argument.size() < 2 || argument[0] != '/') return "";
  const std::string_view name = argument.substr(1, argument.find_first_of(":=") - 1);
  for (const OptionRow& row : kOptions) {
    if (name.size() == 1 && name[0] == row.shortName) return std::string{'-', row.shortName};
    if (name == row.longName) return "--" + std::string(row.longName);
  }
  return "";
}

// Takes the help that "/?" asks for, as in Windows programs, out of the
// arguments that no option took; true when it was there.
bool takeWindowsHelp(std::vector<std::string>& remaining) {
  const auto end = std::find(remaining.begin(), remaining.end(), "--");
  const auto help = std::find(remaining.begin(), end, "/?");
  if (help == end) return false;
  remaining.erase(std::remove(remaining.begin(), end, "/?"), end);
  return true;
}

// What is wrong with the arguments that no option took, or "".
std::string strayArgument(const std::vector<std::string>& remaining) {
  if (remaining.empty()) return "";
  const std::string& argument = remaining.front();
  if (argument.size() > 1 && argument[0] == '-') return "nieznana opcja: " + argument;
  if (const std::string option = slashFormOf(argument); !option.empty()) {
    // Only the GNU forms are options, on every system: "/q" is no "-q".
    return "nieoczekiwany argument: " + argument + " (opcje pisze sie z - albo --, jak " + option +
           "; pomoc: /? albo --help)";
  }
  return "nieoczekiwany argument: " + argument;
}

// Applies one option given on the command line; returns what is wrong, or "".
std::string applyOption(CommandLine& command, const OptionRow& row, const CLI::Option& option) {
  const std::vector<std::string>& values = option.results();
  if (row.argument.empty()) {
    // CLI11 gives a flag "true", or the text of a "--quiet=..." it was given.
    const bool plain = std::all_of(values.begin(), values.end(),
                                   [](const std::string& value) { return value == "true"; });
    if (!plain) return "opcja " + longName(row) + " nie przyjmuje wartosci";
    return row.store(command, "");
  }
  if (values.size() < option.count() || values.back().empty()) {
    return "opcja " + longName(row) + " wymaga wartosci";
  }
  // Given more than once, the last one counts, as in GNU tools; each -C counts.
  for (std::size_t i = row.eachValueCounts ? 0 : values.size() - 1; i < values.size(); ++i) {
    if (values[i].empty()) return "opcja " + longName(row) + " wymaga wartosci";
    const std::string hint = row.store(command, values[i]);
    if (!hint.empty())
      return "zla wartosc opcji " + longName(row) + ": \"" + values[i] + "\" (" + hint + ")";
  }
  return "";
}

// The row of the option called `longName`.
std::size_t rowOf(std::string_view longName) {
  for (std::size_t i = 0; i < std::size(kOptions); ++i) {
    if (kOptions[i].longName == longName) return i;
  }
  return std::size(kOptions);
}

// What is wrong with the page name of --gallery, or "". A browser takes a
// file from the disk for a page by its extension; and a route's name given
// here by habit (-o trasa.dat) would be replaced by the page.
std::string galleryProblem(const CommandLine& command) {
  const std::optional<std::string>& output = command.run.answers.outputName;
  if (command.answer != CommandAnswer::gallery || !output || *output == "-" || isPageName(*output))
    return "";
  return "zla wartosc opcji --output: \"" + *output +
         "\" (z --gallery: nazwa strony z rozszerzeniem .html albo .htm, albo - dla "
         "standardowego wyjscia)";
}

// What is wrong with the modules of --without on `command`, or "".
std::string withoutProblem(const CommandLine& command) {
  const std::vector<std::string>& without = command.run.withoutModules;
  if (without.empty()) return "";
  // Only the dry runs of the check make routes.
  if (command.answer == CommandAnswer::check && command.checkRuns == 0)
    return "opcja --without pasuje do --check tylko razem z --runs";
  // Names are told apart as the generator stores them: by 12 characters.
  const ModuleName with(command.run.withModule);
  for (const std::string& name : without) {
    if (!command.run.withModule.empty() && ModuleName(name).view() == with.view())
      return "opcje --with i --without wskazuja ten sam modul: " + name;
  }
  return "";
}

std::string parseOptions(CommandLine& command, const std::vector<std::string>& arguments) {
  CLI::App app;
  app.set_help_flag();  // --help is a row of the table, in the program's own words
  app.allow_extras();   // so that an unknown option gets a message of ours
  // The same options on every system: "/q" is no option, and a value that
  // begins with "/" (--plot /temp/trasa.dat) is a value.
  app.allow_windows_style_options(false);
  std::vector<CLI::Option*> options;
  for (const OptionRow& row : kOptions) {
    CLI::Option* option = row.argument.empty() ? app.add_flag(cliNames(row))
                                               : app.add_option(cliNames(row))->expected(0, 1);
    options.push_back(option->multi_option_policy(CLI::MultiOptionPolicy::TakeAll));
  }
  // CLI11 takes the arguments last one first.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& error) {
    return std::string("zle opcje: ") + error.what();
  }
  std::vector<std::string> remaining = app.remaining();
  if (takeWindowsHelp(remaining)) command.answer = CommandAnswer::help;
  if (std::string stray = strayArgument(remaining); !stray.empty()) return stray;
  for (std::size_t i = 0; i < std::size(kOptions); ++i) {
    if (options[i]->count() == 0) continue;
    if (std::string problem = applyOption(command, kOptions[i], *options[i]); !problem.empty()) {
      return problem;
    }
  }
  // Each option belongs to the jobs it makes sense in; --check and --plot are jobs of their own.
  for (std::size_t i = 0; i < std::size(kOptions); ++i) {
    if (options[i]->count() > 0 && (kOptions[i].jobs & jobOf(command.answer)) == 0)
      return "opcja " + longName(kOptions[i]) + " nie pasuje do " + jobName(command.answer);
  }
  // Without dry runs the check has no use for a length.
  if (command.answer == CommandAnswer::check && options[rowOf("length")]->count() > 0 &&
      command.checkRuns == 0)
    return "opcja --length pasuje do --check tylko razem z --runs";
  if (std::string problem = galleryProblem(command); !problem.empty()) return problem;
  return withoutProblem(command);
}

std::string parseInto(CommandLine& command, const std::vector<std::string>& arguments) {
  // "--" ends the options: every argument after it is a plain one, which the
  // program takes none of. Cut here, so that CLI11 never reads one as an option.
  const auto end = std::find(arguments.begin(), arguments.end(), "--");
  if (std::string problem = parseOptions(command, {arguments.begin(), end}); !problem.empty())
    return problem;
  if (end != arguments.end() && end + 1 != arguments.end())
    return "nieoczekiwany argument: " + *(end + 1);
  return "";
}

// Writes `text` to `out`; the run-time error code when that fails, else 0.
int writeAnswer(std::ostream& out, std::ostream& err, std::string_view text, int code) {
  try {
    consoleWrite(out, text, kReportPlace);
  } catch (const RunTimeStop& stop) {
    writeDiagnostic(err, stop.what());
    return stop.code;
  }
  return code;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments, std::uint64_t clockSeed) {
  CommandLine command;
  command.seed = clockSeed;
  command.withArguments = !arguments.empty();
  command.usageError = parseInto(command, arguments);
  if (!command.usageError.empty()) command.answer = CommandAnswer::usageError;
  return command;
}

std::string helpText() {
  std::size_t width = 0;
  for (const OptionRow& row : kOptions) width = std::max(width, helpNames(row).size());
  std::string text(kHelpIntro);
  for (const OptionRow& row : kOptions) {
    std::string names = helpNames(row);
    names.resize(width + 2, ' ');
    text += names + std::string(row.help) + std::string(kConsoleLineEnd);
  }
  return text + std::string(kHelpEnd);
}

std::vector<OptionHelp> optionsHelp() {
  std::vector<OptionHelp> options;
  for (const OptionRow& row : kOptions)
    options.push_back({row.shortName, row.longName, row.argument, row.help});
  return options;
}

int answerWithoutRun(const CommandLine& command, std::ostream& out, std::ostream& err) {
  switch (command.answer) {
    case CommandAnswer::help:
      return writeAnswer(out, err, helpText(), 0);
    case CommandAnswer::version:
      return writeAnswer(out, err,
                         std::string(kBannerTitle) + std::string(kConsoleLineEnd) +
                             std::string(kBannerNotice) + std::string(kConsoleLineEnd),
                         0);
    case CommandAnswer::usageError:
      writeDiagnostic(err, command.usageError);
      err << "Sprobuj: trakmer --help" << kConsoleLineEnd << std::flush;
      return kUsageError;
    case CommandAnswer::run:
    case CommandAnswer::check:
    case CommandAnswer::plot:
    case CommandAnswer::copy:
    case CommandAnswer::gallery:
      break;
  }
  return 0;
}

XoshiroRandom randomSourceFor(const CommandLine& command) {
  return XoshiroRandom(command.seed,
                       command.withArguments ? Reseeding::keepSequence : Reseeding::fromClock);
}

void enterDirectory(const CommandLine& command) {
  for (const std::string& directory : command.directories) {
    platform::SystemError error;
    if (!platform::changeDirectory(directory, error))
      throw RunTimeStop{error.code, kDirectoryPlace,
                        directory + ": " + error.reason + " (opcja -C)"};
  }
}

std::string seedLine(const CommandLine& command) {
  if (!command.withArguments || command.answer != CommandAnswer::run) return "";
  std::string line = "seed: " + std::to_string(command.seed);
  // The seed alone does not repeat a route that leaves modules out.
  for (const std::string& name : command.run.withoutModules)
    line += " --without " + platform::textForConsole(platform::shellWord(name));
  return line + std::string(kConsoleLineEnd);
}

int endWithSeedLine(const CommandLine& command, std::ostream& out, std::ostream& err, int code,
                    bool midLine) {
  const std::string line = seedLine(command);
  if (line.empty()) return code;
  const int written =
      writeAnswer(out, err, (midLine ? std::string(kConsoleLineEnd) : std::string()) + line, 0);
  return code != 0 ? code : written;
}

}  // namespace trakmer

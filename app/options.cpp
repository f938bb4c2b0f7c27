#include "app/options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

#include "console/console.h"
#include "console/run_time_stop.h"
#include "messages/translation.h"
#include "platform/platform.h"
#include "plot/gallery_page.h"
#include "routeline/route_line.h"

namespace trakmer {

namespace {

constexpr StopPlace kDirectoryPlace{kDriverUnit, 0x0401};

// The largest seed, as --help and its message give it.
constexpr std::string_view kMaxSeedText = "18446744073709551615";
// The most dry runs for each seed and train that --runs takes.
constexpr int kMostRuns = 10000;

// What an option does with its value: stores it into the command line and
// returns "", or returns what a good value looks like when it is not one.
// A flag is given no value.
using StoreValue = std::string (*)(CommandLine& command, const std::string& value);

std::string storeSeed(CommandLine& command, const std::string& value) {
  const char* const end = value.data() + value.size();
  const auto [stop, error] = std::from_chars(value.data(), end, command.seed);
  command.seedGiven = true;
  return error == std::errc() && stop == end ? "" : tr("give a number from 0 to %s", kMaxSeedText);
}

std::string storeLength(CommandLine& command, const std::string& value) {
  // The dialog's number syntax, so that an answer means the same in both
  // places; the dialog would drop the end of a longer one.
  if (value.size() > kLengthAnswerChars)
    return trn(
        "give a number of kilometres from 0 to %2$d, of %1$d character at most, as in the "
        "dialog",
        "give a number of kilometres from 0 to %2$d, of %1$d characters at most, as in the "
        "dialog",
        kLengthAnswerChars, kMaxRouteKilometres);
  std::int32_t length = 0;
  if (!parseWholeNumber(value, length) || length < 0 ||
      static_cast<std::uint32_t>(length) > kMaxRouteKilometres) {
    return tr("give a number of kilometres from 0 to %d", kMaxRouteKilometres);
  }
  command.run.answers.targetLength = static_cast<std::uint32_t>(length);
  return "";
}

std::string storeTrain(CommandLine& command, const std::string& value) {
  if (value != "o" && value != "p") return tr("give o (a stopping train) or p (a fast train)");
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
  if (error != std::errc() || stop != end || command.checkRuns < 1 || command.checkRuns > kMostRuns)
    return tr("give a number from 1 to %d", kMostRuns);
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
    return tr("give a number from 1 to %d", kMaxGalleryRoutes);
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
  std::string_view argument;  // the name of its value in --help (a message); empty for a flag
  std::string_view help;      // its line in --help (a message)
  StoreValue store;
  unsigned jobs;  // where it may be given
  // Given more than once, each value is stored in turn; else the last one counts.
  bool eachValueCounts = false;
};

// Every option, in the order of --help; they are applied in this order too.
constexpr OptionRow kOptions[] = {
    {'s', "seed", "N", msg("the seed of the draws, from 0 to 18446744073709551615"), storeSeed,
     kRouteJob | kPlotJob | kGalleryJob | kCopyJob},
    {'l', "length", "KM", msg("the route's length in kilometres, from 0 to 1000"), storeLength,
     kRouteJob | kCheckJob | kGalleryJob},
    {'t', "train", "o|p", msg("a stopping train (o) or a fast train (p)"), storeTrain,
     kRouteJob | kPlotJob | kGalleryJob | kCopyJob},
    {'o', "output", msg("FILE"), msg("the route file (--plot, --gallery, --copy: their file)"),
     storeOutput, kRouteJob | kPlotJob | kGalleryJob | kCopyJob},
    {'C', "directory", msg("DIR"), msg("work in DIR: the pack and the route are there"),
     storeDirectory, kEveryJob, true},
    {'\0', "with", msg("MODULE"), msg("the route takes MODULE of moduly.dat as early as it can"),
     storeWith, kRouteJob | kGalleryJob},
    {'\0', "without", msg("MODULE"), msg("leave MODULE of moduly.dat out; may be given again"),
     storeWithout, kRouteJob | kCheckJob | kGalleryJob, true},
    {'q', "quiet", "", msg("no banner, no questions, no stars"), setQuiet, kRouteJob},
    {'\0', "summary", "", msg("a report on the route after the run"), setSummary, kRouteJob},
    {'\0', "profile", msg("FILE"), msg("after the run, its speed profile into FILE (SVG)"),
     storeProfile, kRouteJob},
    {'\0', "check", "", msg("checks the pack; writes nothing"), setCheck, kCheckJob},
    {'\0', "runs", "N", msg("with --check: dry runs in memory, seeds 1 to N"), storeRuns,
     kCheckJob},
    {'\0', "plot", msg("ROUTE"), msg("the speed profile of the route file ROUTE (to -o FILE)"),
     storePlot, kPlotJob},
    {'\0', "csv", "", msg("with --plot: the picture's data as CSV instead of SVG"), setCsv,
     kPlotJob},
    {'\0', "gallery", "N", msg("a page of N routes to choose from (galeria.html)"), storeGallery,
     kGalleryJob},
    {'\0', "copy", msg("FILE"), msg("a copy of the module FILE as the generator makes it"),
     storeCopy, kCopyJob},
    {'h', "help", "", msg("this help (also /?)"), setHelp, kEveryJob},
    {'\0', "version", "", msg("the program's version"), setVersion, kEveryJob},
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

// What is wrong with `option` given with the job of `answer`.
std::string wrongJob(const std::string& option, CommandAnswer answer) {
  const char* job = answer == CommandAnswer::check     ? "--check"
                    : answer == CommandAnswer::plot    ? "--plot"
                    : answer == CommandAnswer::gallery ? "--gallery"
                    : answer == CommandAnswer::copy    ? "--copy"
                                                       : nullptr;
  if (job != nullptr) return tr("option %s does not go with %s", option, job);
  return tr("option %s does not go with making a route", option);
}

// `text` with the console's line ends: a message keeps its lines apart with LF.
std::string consoleLines(std::string_view text) {
  std::string lines;
  for (const char c : text) {
    if (c == '\n') {
      lines += kConsoleLineEnd;
    } else {
      lines += c;
    }
  }
  return lines;
}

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
  if (!row.argument.empty()) names += " " + tr(row.argument);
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
  if (argument.size() > 1 && argument[0] == '-') return tr("unknown option: %s", argument);
  if (const std::string option = slashFormOf(argument); !option.empty()) {
    // Only the GNU forms are options, on every system: "/q" is no "-q".
    return tr(
        "unexpected argument: %s (options are written with - or --, as %s; help: /? or "
        "--help)",
        argument, option);
  }
  return tr("unexpected argument: %s", argument);
}

// Applies one option given on the command line; returns what is wrong, or "".
std::string applyOption(CommandLine& command, const OptionRow& row, const CLI::Option& option) {
  const std::vector<std::string>& values = option.results();
  if (row.argument.empty()) {
    // CLI11 gives a flag "true", or the text of a "--quiet=..." it was given.
    const bool plain = std::all_of(values.begin(), values.end(),
                                   [](const std::string& value) { return value == "true"; });
    if (!plain) return tr("option %s takes no value", longName(row));
    return row.store(command, "");
  }
  if (values.size() < option.count() || values.back().empty()) {
    return tr("option %s needs a value", longName(row));
  }
  // Given more than once, the last one counts, as in GNU tools; each -C counts.
  for (std::size_t i = row.eachValueCounts ? 0 : values.size() - 1; i < values.size(); ++i) {
    if (values[i].empty()) return tr("option %s needs a value", longName(row));
    const std::string hint = row.store(command, values[i]);
    if (!hint.empty())
      return tr("bad value of option %s: \"%s\" (%s)", longName(row), values[i], hint);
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
  return tr("bad value of option %s: \"%s\" (%s)", "--output", *output,
            tr("with --gallery: the name of a page, ending in .html or .htm, or - for standard "
               "output"));
}

// What is wrong with the modules of --without on `command`, or "".
std::string withoutProblem(const CommandLine& command) {
  const std::vector<std::string>& without = command.run.withoutModules;
  if (without.empty()) return "";
  // Only the dry runs of the check make routes.
  if (command.answer == CommandAnswer::check && command.checkRuns == 0)
    return tr("option --without goes with --check only together with --runs");
  // Names are told apart as the generator stores them: by 12 characters.
  const ModuleName with(command.run.withModule);
  for (const std::string& name : without) {
    if (!command.run.withModule.empty() && ModuleName(name).view() == with.view())
      return tr("options --with and --without name the same module: %s", name);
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
    return tr("bad options: %s", error.what());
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
  // Each option belongs to the jobs it makes sense in; --check, --plot, --copy and --gallery are
  // jobs of their own.
  for (std::size_t i = 0; i < std::size(kOptions); ++i) {
    if (options[i]->count() > 0 && (kOptions[i].jobs & jobOf(command.answer)) == 0)
      return wrongJob(longName(kOptions[i]), command.answer);
  }
  // Without dry runs the check has no use for a length.
  if (command.answer == CommandAnswer::check && options[rowOf("length")]->count() > 0 &&
      command.checkRuns == 0)
    return tr("option --length goes with --check only together with --runs");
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
    return tr("unexpected argument: %s", *(end + 1));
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
  // Columns are counted in characters: a translated name of a value may have
  // letters of more than one byte.
  const auto shownWidth = [](const std::string& text) {
    return utf8Characters(platform::textAsUtf8(text));
  };
  std::size_t width = 0;
  for (const OptionRow& row : kOptions) width = std::max(width, shownWidth(helpNames(row)));
  std::string text =
      consoleLines(tr("Usage: trakmer [OPTION]...\n"
                      "Builds a random route of the modules of moduly.dat and sets dzwieki.dat.\n"
                      "Without options it asks for the route's length, the kind of train and the\n"
                      "file's name; an answer given as an option is not asked.\n"
                      "\n"));
  for (const OptionRow& row : kOptions) {
    std::string names = helpNames(row);
    names.append(width + 2 - shownWidth(names), ' ');
    text += names + tr(row.help) + std::string(kConsoleLineEnd);
  }
  return text + consoleLines(tr(
                    "\n"
                    "A run with options ends with the line \"seed: N\": the same seed, the same\n"
                    "files and the same answers give the same route and the same dzwieki.dat.\n"
                    "Exit codes: 0 route written, 1 no route made, 64 bad options,\n"
                    "others: a run-time error (Runtime error).\n"));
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
      err << tr("Try: trakmer --help") << kConsoleLineEnd << std::flush;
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
                        tr("%s: %s (option -C)", directory, error.reason)};
  }
}

std::string seedLine(const CommandLine& command) {
  if (!command.withArguments || command.answer != CommandAnswer::run) return "";
  std::string line = "seed: " + std::to_string(command.seed);
  // The seed alone does not repeat a route that leaves modules out.
  for (const std::string& name : command.run.withoutModules)
    line += " --without " + platform::shellWord(name);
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

#ifndef TRAKMER_APP_OPTIONS_H_
#define TRAKMER_APP_OPTIONS_H_

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "driver/generator.h"
#include "plot/run_plot.h"
#include "rules/random.h"

namespace trakmer {

// Exit code of a command line that cannot be used: EX_USAGE of sysexits.h.
inline constexpr int kUsageError = 64;

// What a command line asks the program to do: a route (run), the pack check,
// the picture of a route file, a gallery of routes to choose from, the copy
// of one module, or an answer without any of these.
enum class CommandAnswer { run, check, plot, gallery, copy, help, version, usageError };

// A command line, parsed and checked.
struct CommandLine {
  CommandAnswer answer = CommandAnswer::run;
  std::string usageError;  // what is wrong, for CommandAnswer::usageError
  RunOptions run;
  // -C: where the run takes place, each entered from the one before (as make
  // and git do); none for here.
  std::vector<std::string> directories;
  int checkRuns = 0;      // --runs: the dry runs of the pack check
  PlotRequest plot;       // --plot: the route file to draw, and how (-o, --csv)
  std::string copy;       // --copy: the module file to copy
  std::string profile;    // --profile: where to draw the route just made; empty for none
  int galleryRoutes = 0;  // --gallery: how many routes its page shows
  // --seed, or the clock's seed when none is given: the one seed of the run.
  std::uint64_t seed = 0;
  bool seedGiven = false;
  // Any argument at all. Such a run follows from `seed` alone and ends with
  // the line "seed: N"; a run without arguments stays as it always was.
  bool withArguments = false;
  // Started alone in a console window of its own (a double-click): a route
  // looks at its files before the questions, and the window's last line
  // says what was written.
  bool aloneInWindow = false;
};

// Parses the arguments that follow the program's name. `clockSeed` becomes the
// seed of a run that is given no --seed. Never fails: a bad command line gives
// CommandAnswer::usageError and its message.
CommandLine parseCommandLine(const std::vector<std::string>& arguments, std::uint64_t clockSeed);

// The text of --help: how to call the program, then one line per option of
// the options table. Lines end with CR LF.
std::string helpText();

// One option of the command line as --help shows it.
struct OptionHelp {
  char shortName;             // '\0' when there is none
  std::string_view longName;  // without its "--"
  std::string_view argument;  // the name of its value (a message id); empty for a flag
  std::string_view help;      // its line in --help (a message id)
};

// Every option of the options table, in the order of --help: what the texts
// made from the table beside the program (its manual page, its shell
// completion) list.
std::vector<OptionHelp> optionsHelp();

// For an answer other than a run: writes the help or the version to `out`, or
// the usage error and a hint at --help to `err`, and returns the exit code (0,
// or kUsageError). A failed write gives its run-time error code.
int answerWithoutRun(const CommandLine& command, std::ostream& out, std::ostream& err);

// The random source of the run: seeded from command.seed; seeded from the
// clock again before the sound set-up only in a run without arguments.
XoshiroRandom randomSourceFor(const CommandLine& command);

// Enters the directories of -C in turn, so that the pack is read and the route
// written in the last. Throws RunTimeStop with the system's reason when one
// cannot be entered: code 3 when it is no directory, 5 when it may not be entered.
void enterDirectory(const CommandLine& command);

// The line "seed: N" and its line end that a run of `command` ends with; empty
// for a run without arguments and for answers other than a route, which
// follow from no seed. The modules of --without follow the seed as the
// options that leave them out: "seed: N --without NAME".
std::string seedLine(const CommandLine& command);

// After a run with arguments, writes "seed: N" as the last line on `out`, on
// a line of its own: after a line end when `out` stands in the middle of a
// line (`midLine`: the answers ended at a question). Returns `code`, or the
// run-time error code when that line cannot be written after a run that went
// well (the reason goes to `err`).
int endWithSeedLine(const CommandLine& command, std::ostream& out, std::ostream& err, int code,
                    bool midLine = false);

}  // namespace trakmer

#endif  // TRAKMER_APP_OPTIONS_H_

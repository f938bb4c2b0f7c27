#ifndef TRAKMER_APP_COMMANDS_H_
#define TRAKMER_APP_COMMANDS_H_

#include <istream>
#include <ostream>
#include <string>

#include "app/options.h"
#include "rules/random.h"

namespace trakmer {

// Does what `command` asks for in its directory (-C): makes a route (and its
// picture, with --profile), checks the pack (--check), draws a route file
// (--plot), copies a module (--copy) or makes a gallery (--gallery). Returns
// the exit code; a failed file or console operation throws RunTimeStop. Puts
// the name of the route (or of the picture of --plot, the copy of --copy, the
// page of --gallery) into `written` once it is in place.
// REQUIRES: command.answer is run, check, plot, copy or gallery.
int runCommand(const CommandLine& command, std::istream& in, std::ostream& out, std::ostream& err,
               RandomSource& source, std::string* written = nullptr);

}  // namespace trakmer

#endif  // TRAKMER_APP_COMMANDS_H_

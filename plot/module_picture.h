#ifndef TRAKMER_PLOT_MODULE_PICTURE_H_
#define TRAKMER_PLOT_MODULE_PICTURE_H_

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "files/text_file.h"
#include "plot/route_profile.h"
#include "rules/run_state.h"

namespace trakmer {

// How the picture of a module copies it: the seed of its draws and the train.
struct ModuleCopy {
  std::uint64_t seed = 0;
  TrainKind train = TrainKind::stopping;
};

// One finding about a line of a module (0: about the module as a whole), as
// the picture of the module marks it: the picture draws what it is given.
struct LineFinding {
  LineNumber line = 0;
  bool error = false;  // an error, else a warning or a note
  std::string text;    // as the pack check writes it
};

// What a tool finds in an open module, for its picture; it may read the
// module and leaves it at its first line.
using ModuleFindings = std::function<std::vector<LineFinding>(TextReader& module)>;

// True when `file` is a module rather than a route, as the generator takes a
// file for one: its length line and then its station line come before the
// start of a route's first module (a "//name" line and the speed record right
// after it), whatever lines stand above them. Leaves the file at its first line.
bool isModuleFile(TextReader& file);

// The generator's copy of `module` on its own, from position 0, with the draws
// of `copy`: the route text of a module line "//name" (the file's own name cut
// to 12 characters) and what copyModule writes. Leaves the file closed.
std::string moduleCopyText(TextReader& module, const ModuleCopy& copy);

// The picture of a module: the profile of its copy, and what the picture tells
// of the module beyond the copy.
struct ModuleProfile {
  // The profile of moduleCopyText. Its facts name the module's own lines (a
  // line that the copy's header wrote is named by the module's station line).
  // Each line that findings are given for gets a mark at its position: a line with no position of
  // its own (a directive, a comment) at the position of the line that follows, the header at the
  // module's start; a mark beyond the copy's ends stands at the end, its text saying so.
  RouteProfile profile;
  std::int32_t moduleLength = 0;  // from the header, in units of route position
  std::int32_t lastPosition = 0;  // the last position of any line of the module
};

// The picture of `module` as the generator copies it once with `copy`, with
// `findings` marked.
ModuleProfile moduleProfile(TextReader& module, const ModuleCopy& copy,
                            const std::vector<LineFinding>& findings = {});

}  // namespace trakmer

#endif  // TRAKMER_PLOT_MODULE_PICTURE_H_

#ifndef TRAKMER_PLOT_MODULE_PICTURE_H_
#define TRAKMER_PLOT_MODULE_PICTURE_H_

#include <cstdint>
#include <optional>

#include "plot/route_profile.h"
#include "routeline/text_file.h"
#include "rules/run_state.h"

namespace trakmer {

// How the picture of a module copies it: the seed of its draws and the train.
struct ModuleCopy {
  std::uint64_t seed = 0;
  TrainKind train = TrainKind::stopping;
};

// True when `file` is a module rather than a route: its length line and its
// station line come before any "'z_p" line, as a route begins with its first
// module's name and start record. Leaves the file at its first line.
bool isModuleFile(TextReader& file);

// The profile of `module` as the generator copies it once on its own, from
// position 0, with the draws of `copy`: what a route holds of it. Each line
// that the pack check has findings for gets a mark at its position: a line
// with no position of its own (a directive, a comment) at the position of the
// line that follows, the header at the module's start.
RouteProfile moduleProfile(TextReader& module, const ModuleCopy& copy);

}  // namespace trakmer

#endif  // TRAKMER_PLOT_MODULE_PICTURE_H_

#ifndef TRAKMER_DRIVER_GENERATOR_H_
#define TRAKMER_DRIVER_GENERATOR_H_

#include <istream>
#include <ostream>

#include "rules/random.h"

namespace trakmer {

// Exit code of a run that ends with a message of its own (an unusable
// catalogue, no train answer) before any route file is replaced.
inline constexpr int kRunRefused = 1;

// The whole run in the current directory: banner, dialog, catalogue, route,
// sound list. Returns the exit code; a failed file or console operation throws
// RunTimeStop, and then no old route file is replaced.
int runTrakmer(std::istream& in, std::ostream& out, std::ostream& err, RandomSource& source);

}  // namespace trakmer

#endif  // TRAKMER_DRIVER_GENERATOR_H_

#ifndef TRAKMER_DRIVER_PACK_FILES_H_
#define TRAKMER_DRIVER_PACK_FILES_H_

#include <optional>
#include <string>

#include "pack/catalogue.h"

namespace trakmer {

// The file that a run reads and that the route name `outputName` reaches on
// disk, if there is one: "moduly.dat", a module of `catalogue`, the sound list
// or a sound set. Names are compared as files, not as texts: through symbolic
// links, "./" and the letter-case rule by which files to read are found.
// Writing the route there would damage the pack.
std::optional<std::string> packFileReachedBy(const std::string& outputName,
                                             const ModuleCatalogue& catalogue);

}  // namespace trakmer

#endif  // TRAKMER_DRIVER_PACK_FILES_H_

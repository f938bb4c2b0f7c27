#ifndef TRAKMER_DRIVER_PACK_FILES_H_
#define TRAKMER_DRIVER_PACK_FILES_H_

#include <optional>
#include <string>

#include "console/refusal.h"
#include "pack/catalogue.h"

namespace trakmer {

// The file that a run reads and that writing the name `outputName` would
// reach, if there is one: "moduly.dat", a module of `catalogue`, the sound
// list or a sound set, by the rule of WrittenName (files/same_file.h):
// through links, and a name that differs from a pack file's only in letter
// case is that pack file too. Writing there would damage the pack.
std::optional<std::string> packFileReachedBy(const std::string& outputName,
                                             const ModuleCatalogue& catalogue);

// packFileReachedBy for a job that reads no pack (--plot): the pack of the
// current directory, its modules as far as a catalogue there can be read.
std::optional<std::string> packFileHereReachedBy(const std::string& outputName);

// The refusal of writing under `outputName` at once: "NAME: " and the reason
// when a FIFO or a socket stands there (platform::pipeInPlaceOf); none when
// it may be written.
Refused outputEntryProblem(const std::string& outputName);

// The refusal of the picture of --profile under `pictureName` after the
// route `routeName` is made from `catalogue`: a name too long for the system,
// a file of the pack, the route itself, or a FIFO (outputEntryProblem). None
// when it may be written.
Refused pictureNameProblem(const std::string& pictureName, const std::string& routeName,
                           const ModuleCatalogue& catalogue);

// `why` a run was refused, and that no route was made: the end of every
// refusal of a route.
std::string noRouteMade(const std::string& why);

// `refusal` with its message ending as every refusal of a route does.
Refusal noRouteMade(Refusal refusal);

// The refusal of `name` for a file to write, which is the pack's `packFile`.
std::string sameAsPackFile(const std::string& name, const std::string& packFile);

}  // namespace trakmer

#endif  // TRAKMER_DRIVER_PACK_FILES_H_

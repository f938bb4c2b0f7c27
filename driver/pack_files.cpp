/*
 * Decides whether a file may be written without harming the pack, and words the refusals. The name
 * to write is compared with the fixed pack names first and then with each catalogue entry, and the
 * first one reached is returned. pictureNameProblem adds the checks on length, on the route itself
 * and on pipes; an empty result means no objection throughout.
 */
#include "driver/pack_files.h"

#include <memory>
#include <set>
#include <string_view>

#include "console/diagnostics.h"
#include "console/run_time_stop.h"
#include "files/same_file.h"
#include "messages/translation.h"
#include "platform/platform.h"
#include "sound/sound_setup.h"

namespace trakmer {

namespace {

std::optional<std::string> reachedInLists(const WrittenName& output,
                                          const ModuleCatalogue& catalogue) {
  // A module named in several lists is looked at once: each look asks the
  // file system three times, before every route.
  std::set<std::string_view> looked;
  for (int listNumber = 1; listNumber <= kCatalogueLists; ++listNumber) {
    for (const ModuleName& entry : listEntries(catalogue, listNumber)) {
      if (!looked.insert(entry.view()).second) continue;
      if (output.reaches(entry.str())) return entry.str();
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> packFileReachedBy(const std::string& outputName,
                                             const ModuleCatalogue& catalogue) {
  const WrittenName output(outputName);
  // These names do not depend on the catalogue, so they are guarded even when it is empty.
  for (std::string_view name : {kCatalogueName, kSoundListName, soundSetName(TrainKind::stopping),
                                soundSetName(TrainKind::fast)}) {
    if (output.reaches(std::string(name))) return std::string(name);
  }
  return reachedInLists(output, catalogue);
}

std::optional<std::string> packFileHereReachedBy(const std::string& outputName) {
  const auto catalogue = std::make_unique<ModuleCatalogue>();
  // A missing or unreadable catalogue must not end a job that needs no pack, so the stop is caught
  // here; whatever entries were stored before it are still checked.
  try {
    TextReader file(std::string(kCatalogueName), FilePlaces{});
    loadCatalogue(file, *catalogue);
  } catch (const RunTimeStop&) {
    // No catalogue that can be read: no modules to keep, the other names still.
  }
  return packFileReachedBy(outputName, *catalogue);
}

Refused outputEntryProblem(const std::string& outputName) {
  const std::string reason = platform::pipeInPlaceOf(outputName);
  // An empty reason means that nothing stands in the way, which callers receive as an empty
  // Refused.
  if (reason.empty()) return std::nullopt;
  return Refusal{outputName + ": " + reason};
}

Refused pictureNameProblem(const std::string& pictureName, const std::string& routeName,
                           const ModuleCatalogue& catalogue) {
  // The first problem found is the one told, so a name that reaches both a pack file and the route
  // is refused as the pack file.
  if (platform::nameTooLong(pictureName)) return Refusal{nameTooLongMessage(pictureName)};
  if (const auto packFile = packFileReachedBy(pictureName, catalogue))
    return Refusal{sameAsPackFile(pictureName, *packFile)};
  if (reachSameFile(pictureName, routeName)) return Refusal{pictureOverRouteMessage(pictureName)};
  return outputEntryProblem(pictureName);
}

std::string noRouteMade(const std::string& why) { return tr("%s; no route was made", why); }

Refusal noRouteMade(Refusal refusal) {
  // The message is a string, so this calls the overload above and not itself; the rest of the
  // refusal is passed on unchanged.
  refusal.message = noRouteMade(refusal.message);
  return refusal;
}

std::string sameAsPackFile(const std::string& name, const std::string& packFile) {
  return tr("%s: it is the same file as %s, which the program reads", name, packFile);
}

}  // namespace trakmer

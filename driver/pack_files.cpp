#include "driver/pack_files.h"

#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "sound/sound_setup.h"

namespace trakmer {

namespace {

// The identity of the file that reading `name` would open: the file of that
// name, or the one whose name differs from it only in letter case.
bool identifyFileToRead(const std::string& name, platform::FileIdentity& identity) {
  if (name.find('\0') != std::string::npos) return false;  // such a name opens nothing
  if (platform::identifyFile(name, identity)) return true;
  const std::vector<std::string> names = platform::namesIgnoringCase(name);
  return names.size() == 1 && platform::identifyFile(names.front(), identity);
}

std::optional<std::string> reachedInLists(const platform::FileIdentity& route,
                                          const ModuleCatalogue& catalogue) {
  for (int place = 1; place <= kCatalogueLists; ++place) {
    for (const ModuleName& entry : listEntries(catalogue, place)) {
      platform::FileIdentity module;
      if (identifyFileToRead(entry.str(), module) && module == route) return entry.str();
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> packFileReachedBy(const std::string& outputName,
                                             const ModuleCatalogue& catalogue) {
  platform::FileIdentity route;
  if (outputName.find('\0') != std::string::npos || !platform::identifyFile(outputName, route))
    return std::nullopt;  // a new file is no file of the pack
  for (std::string_view name : {kCatalogueName, kSoundListName, soundSetName(TrainKind::stopping),
                                soundSetName(TrainKind::fast)}) {
    platform::FileIdentity file;
    if (identifyFileToRead(std::string(name), file) && file == route) return std::string(name);
  }
  return reachedInLists(route, catalogue);
}

}  // namespace trakmer

#include "driver/pack_files.h"

#include <memory>
#include <string_view>
#include <vector>

#include "messages/translation.h"
#include "platform/letter_case.h"
#include "platform/platform.h"
#include "routeline/diagnostics.h"
#include "routeline/run_time_stop.h"
#include "sound/sound_setup.h"

namespace trakmer {

namespace {

// The identity of the file that reading `name` would open: the file of that
// name, or the one whose name differs from it only in letter case.
bool identifyFileToRead(const std::string& name, platform::FileIdentity& identity) {
  if (platform::identifyFile(name, identity)) return true;
  const std::vector<std::string> names = platform::namesIgnoringCase(name);
  return names.size() == 1 && platform::identifyFile(names.front(), identity);
}

// A name that is about to be written, as packFileReachedBy compares it.
struct WrittenName {
  bool exists = false;
  platform::FileIdentity file;  // when it exists
  bool placed = false;
  platform::DirectoryEntry entry;  // when its directory exists

  explicit WrittenName(const std::string& name) {
    // A name with a NUL byte opens nothing; writing it stops the run.
    if (name.find('\0') != std::string::npos) return;
    exists = platform::identifyFile(name, file);
    placed = platform::entryOf(name, entry);
  }

  // True when writing this name would reach the file that reading `name` opens.
  bool reaches(const std::string& name) const {
    if (name.find('\0') != std::string::npos) return false;
    platform::FileIdentity read;
    if (exists && identifyFileToRead(name, read) && read == file) return true;
    platform::DirectoryEntry other;
    return placed && platform::entryOf(name, other) && other.directory == entry.directory &&
           sameIgnoringCase(other.name, entry.name);
  }
};

std::optional<std::string> reachedInLists(const WrittenName& output,
                                          const ModuleCatalogue& catalogue) {
  for (int place = 1; place <= kCatalogueLists; ++place) {
    for (const ModuleName& entry : listEntries(catalogue, place)) {
      if (output.reaches(entry.str())) return entry.str();
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> packFileReachedBy(const std::string& outputName,
                                             const ModuleCatalogue& catalogue) {
  const WrittenName output(outputName);
  for (std::string_view name : {kCatalogueName, kSoundListName, soundSetName(TrainKind::stopping),
                                soundSetName(TrainKind::fast)}) {
    if (output.reaches(std::string(name))) return std::string(name);
  }
  return reachedInLists(output, catalogue);
}

std::optional<std::string> packFileHereReachedBy(const std::string& outputName) {
  const auto catalogue = std::make_unique<ModuleCatalogue>();
  try {
    TextReader file("moduly.dat", FilePlaces{});
    loadCatalogue(file, *catalogue);
  } catch (const RunTimeStop&) {
    // No catalogue that can be read: no modules to keep, the other names still.
  }
  return packFileReachedBy(outputName, *catalogue);
}

bool reachSameFile(const std::string& a, const std::string& b) {
  return WrittenName(a).reaches(b) || WrittenName(b).reaches(a);
}

std::string pictureNameProblem(const std::string& pictureName, const std::string& routeName,
                               const ModuleCatalogue& catalogue) {
  if (platform::nameTooLong(pictureName)) return nameTooLongMessage(pictureName);
  if (const auto packFile = packFileReachedBy(pictureName, catalogue))
    return sameAsPackFile(pictureName, *packFile);
  if (reachSameFile(pictureName, routeName)) return pictureOverRouteMessage(pictureName);
  return "";
}

std::string noRouteMade(const std::string& why) { return tr("%s; no route was made", why); }

std::string sameAsPackFile(const std::string& name, const std::string& packFile) {
  return tr("%s: it is the same file as %s, which the program reads", name, packFile);
}

}  // namespace trakmer

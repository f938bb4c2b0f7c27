#include "driver/early_checks.h"

#include <vector>

#include "driver/dialog.h"
#include "files/replacement_file.h"
#include "messages/translation.h"
#include "pack/catalogue.h"
#include "platform/platform.h"
#include "sound/sound_setup.h"

namespace trakmer {

namespace {

// True when `folder` holds the catalogue, found as a run would find it.
bool holdsCatalogue(const std::string& folder) {
  const std::string name = platform::pathInDirectory(folder, std::string(kCatalogueName));
  return platform::isRegularFile(name) || platform::namesIgnoringCase(name).size() == 1;
}

// What to do where the pack is plainly not here, or "".
std::string whereThePackIs(const std::string& here) {
  // Explorer starts a program from inside a zip in a folder of its own, without the pack.
  if (platform::insideArchive(here))
    return "; " + tr("the program was started from inside a zip archive: unpack it (in Explorer: "
                     "right-click, Extract All) and start trakmer.exe from the unpacked folder");
  // Right after unpacking, the program stands beside the example pack's folder.
  for (const std::string& folder : platform::foldersIn(".")) {
    if (holdsCatalogue(folder))
      return "; " + tr("%s is in the folder %s: move the program into that folder and start it "
                       "there (or add the option -C %s)",
                       kCatalogueName, folder, platform::shellWord(folder));
  }
  return "";
}

}  // namespace

RunTimeStop withCatalogueFolder(const RunTimeStop& stop) {
  const std::string here = platform::currentDirectory();
  std::string text = tr("%s (looked for in the folder %s)", stop.what(), here);
  if (stop.code == kFileNotFound) text += whereThePackIs(here);
  return RunTimeStop{stop.code, stop.place, text};
}

void tryFilesToWrite(FilePlaces routePlaces) {
  tryNewFileBeside(std::string(kDefaultRouteName), routePlaces);
  trySoundListWriting();
}

Refused unkeptNameProblem(const std::string& name) {
  const std::string why = platform::nameNotKeptAsTyped(name);
  if (why.empty()) return std::nullopt;
  return Refusal{tr("%s: %s; give another name", name, why)};
}

}  // namespace trakmer

#include "driver/early_checks.h"

#include <vector>

#include "driver/dialog.h"
#include "pack/catalogue.h"
#include "platform/platform.h"
#include "routeline/replacement_file.h"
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
    return "; program uruchomiono z wnetrza archiwum zip: rozpakuj je (w Eksploratorze: prawy "
           "przycisk myszy, Wyodrebnij wszystkie) i uruchom trakmer.exe z rozpakowanego folderu";
  // Right after unpacking, the program stands beside the example pack's folder.
  for (const std::string& folder : platform::foldersIn(".")) {
    if (holdsCatalogue(folder))
      return "; " + std::string(kCatalogueName) + " jest w folderze " + folder +
             ": przenies program do tego folderu i uruchom go tam (albo dodaj opcje -C " +
             platform::shellWord(folder) + ")";
  }
  return "";
}

}  // namespace

RunTimeStop withCatalogueFolder(const RunTimeStop& stop) {
  const std::string here = platform::currentDirectory();
  std::string text = std::string(stop.what()) + " (szukano w folderze " + here + ")";
  if (stop.code == kFileNotFound) text += whereThePackIs(here);
  return RunTimeStop{stop.code, stop.place, text};
}

void tryFilesToWrite(FilePlaces routePlaces) {
  tryNewFileBeside(std::string(kDefaultRouteName), routePlaces);
  trySoundListWriting();
}

std::string unkeptNameProblem(const std::string& name) {
  const std::string why = platform::nameNotKeptAsTyped(name);
  return why.empty() ? "" : name + ": " + why + "; podaj inna nazwe";
}

}  // namespace trakmer

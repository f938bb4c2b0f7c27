#ifndef TRAKMER_TESTING_SMALL_PACK_H_
#define TRAKMER_TESTING_SMALL_PACK_H_

// A pack of one module per list for the tests that run the program, so that
// every route is the same whatever the draws.

#include <map>
#include <string>

#include "platform/platform.h"
#include "testing/scratch_dir.h"
#include "testing/system_files.h"

namespace trakmer {

// The catalogue of the small pack, with `start` as the start module of both families.
inline std::string smallCatalogue(const std::string& start = "start.dat") {
  return "// start 0\r\n" + start + "\r\n\r\n// start 1\r\n" + start +
         "\r\n\r\n"
         "// zwykle 0\r\nzwykly.dat\r\n\r\n// zwykle 1\r\nzwykly.dat\r\n\r\n"
         "// przejsciowe 0\r\n\r\n// przejsciowe 1\r\n\r\n"
         "// koncowe 0\r\nkoniec.dat\r\n\r\n// koncowe 1\r\nkoniec.dat\r\n";
}

inline const std::string kSmallModule = "//*dlugosc\t1\r\n//*stac\t0\r\n'x\t5\r\n";
inline const std::string kOldRoute = "old route\r\n";
inline const std::string kOldSounds = "0\tjazda.wav\r\n11\tstary.wav\r\n";

// Puts the small pack and an old route "trasa.dat" into `dir`.
inline void putSmallPack(const ScratchDir& dir) {
  dir.put("moduly.dat", smallCatalogue());
  for (const char* module : {"start.dat", "zwykly.dat", "koniec.dat"})
    dir.put(module, kSmallModule);
  dir.put("dzwieki.dat", kOldSounds);
  dir.put("dzw_osob.dat", "/ zestaw\r\nosob.wav\r\n\r\n");
  dir.put("dzw_posp.dat", "/ zestaw\r\nposp.wav\r\n\r\n");
  dir.put("trasa.dat", kOldRoute);
}

// Every entry of `dir` with its bytes (empty for what is no readable file),
// to tell afterwards that nothing else was touched and nothing was left behind.
inline std::map<std::string, std::string> filesOf(const ScratchDir& dir) {
  std::map<std::string, std::string> files;
  for (const std::string& name : platform::entriesOf(dir.path())) {
    files[name] = platform::isRegularFile(dir.file(name)) ? dir.get(name) : "";
  }
  return files;
}

}  // namespace trakmer

#endif  // TRAKMER_TESTING_SMALL_PACK_H_

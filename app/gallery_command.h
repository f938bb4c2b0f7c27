#ifndef TRAKMER_APP_GALLERY_COMMAND_H_
#define TRAKMER_APP_GALLERY_COMMAND_H_

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "driver/dialog.h"

namespace trakmer {

// What trakmer --gallery is asked to do.
struct GalleryRequest {
  int routes = 1;  // how many, for the seeds from firstSeed on
  std::uint64_t firstSeed = 0;
  // The length and the train (asked when not given) and the page's name
  // (kGalleryPageName when none is given; "-" for standard output).
  GivenAnswers answers;
  std::string withModule;  // --with, empty for none
  std::vector<std::string> withoutModules;
  std::string directory;             // -C as given, entered already; empty for none
  std::ostream* progress = nullptr;  // where the routes' progress shows: a terminal, or none
};

// trakmer --gallery in the current directory: makes the route of each seed
// from request.firstSeed on (one after another, 0 after the largest) in
// memory, as a run with those options would make it, and writes one page with
// each one's picture, as --profile draws it, its summary and the command that
// makes it. Refuses with a message on `err` and kRefused, before any
// question and before anything is written, where no route could be made (a
// catalogue entry of --with or --without that it does not hold, an empty
// list) or where the page would replace a file of the pack. Asks for the
// length and the train when they are not given. Returns 0, or kRefused
// when some routes could not be made (the page says why, and `err` too).
// Writes no file but the page, whose name it puts into `written`. A failed
// file or console operation throws RunTimeStop.
int runGallery(const GalleryRequest& request, std::istream& in, std::ostream& out,
               std::ostream& err, std::string& written);

}  // namespace trakmer

#endif  // TRAKMER_APP_GALLERY_COMMAND_H_

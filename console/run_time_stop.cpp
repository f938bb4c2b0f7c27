/*
 * Makes the text and the exceptions of a fatal stop: the throw functions pack code, place and
 * detail into a RunTimeStop, and stopMessage prints only its code and place.
 */
#include "console/run_time_stop.h"

#include <cstdio>

#include "console/console.h"
#include "messages/translation.h"

namespace trakmer {

std::string stopMessage(const RunTimeStop& stop) {
  char text[64];
  // Only the last three digits are shown: code 1106 would read 106.
  std::snprintf(text, sizeof text, "Runtime error %03d at %04X:%04X.\r\n", stop.code % 1000,
                stop.place.unit, stop.place.operation);
  return text;
}

void throwBadNameStop(std::string_view name, StopPlace place) {
  // Shown as every message shows a name: the NUL byte as \0.
  throw RunTimeStop{kPathNotFound, place,
                    tr("%s: the file name holds a NUL byte", escapeControls(name))};
}

void throwSystemStop(const platform::SystemError& error, std::string_view what, StopPlace place) {
  throw RunTimeStop{error.code, place, std::string(what) + ": " + error.reason};
}

}  // namespace trakmer

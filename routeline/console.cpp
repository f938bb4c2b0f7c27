#include "routeline/console.h"

namespace trakmer {

void consoleWrite(std::ostream& out, std::string_view text, StopPlace place) {
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.flush();
  if (!out) throw RunTimeStop{kDiskWriteError, place, "standard output: write failed"};
}

void consoleWriteLine(std::ostream& out, std::string_view text, StopPlace place) {
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  consoleWrite(out, kConsoleLineEnd, place);
}

void writeDiagnostic(std::ostream& err, std::string_view text) {
  err << "trakmer: " << text << kConsoleLineEnd << std::flush;
}

}  // namespace trakmer

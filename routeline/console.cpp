/*
 * Writes console text and checks the stream after the flush, so a failure ends the run, while
 * diagnostics go out unchecked.
 */
#include "routeline/console.h"

#include "messages/translation.h"

namespace trakmer {

void consoleWrite(std::ostream& out, std::string_view text, StopPlace place) {
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.flush();
  if (!out) throw RunTimeStop{kDiskWriteError, place, tr("standard output: write failed")};
}

void consoleWriteLine(std::ostream& out, std::string_view text, StopPlace place) {
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // The stream keeps its failed state, so the check in here covers the text above too.
  consoleWrite(out, kConsoleLineEnd, place);
}

int SilentBuffer::overflow(int c) {
  setp(room_, room_ + sizeof room_);
  // An end-of-file result would mark the stream as failed.
  return traits_type::not_eof(c);
}

std::streamsize SilentBuffer::xsputn(const char*, std::streamsize size) { return size; }

void writeDiagnostic(std::ostream& err, std::string_view text) {
  err << "trakmer: " << text << kConsoleLineEnd << std::flush;
}

}  // namespace trakmer

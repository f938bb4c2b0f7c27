#ifndef TRAKMER_CHECK_LINE_ENDS_H_
#define TRAKMER_CHECK_LINE_ENDS_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "routeline/diagnostics.h"

namespace trakmer {

// How the lines of a file end, byte by byte, up to its first Ctrl-Z. Line
// numbers are those of the reader, for which only a CR ends a line.
struct LineEnds {
  int bareLineFeeds = 0;  // LF without a CR before it: an ordinary character to the reader
  int firstBareLineFeed = 0;
  int bareCarriageReturns = 0;  // CR without an LF after it
  int firstBareCarriageReturn = 0;
  int ctrlZLine = 0;                  // 0 when the file has no Ctrl-Z
  std::uint64_t bytesAfterCtrlZ = 0;  // never read by the program
};

// Scans the file `path` in chunks; false, with nothing filled, when it cannot be read.
bool scanLineEnds(const std::string& path, LineEnds& ends);

// The line ends of a file whose bytes are `bytes`, as scanLineEnds finds them.
LineEnds lineEndsOf(std::string_view bytes);

// Reports what `ends` means for the file `file` to `diagnostics`.
void reportLineEnds(const LineEnds& ends, const std::string& file, DiagnosticSink& diagnostics);

}  // namespace trakmer

#endif  // TRAKMER_CHECK_LINE_ENDS_H_

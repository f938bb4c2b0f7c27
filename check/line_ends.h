#ifndef TRAKMER_CHECK_LINE_ENDS_H_
#define TRAKMER_CHECK_LINE_ENDS_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "console/diagnostics.h"

namespace trakmer {

// How the lines of a file end, byte by byte, up to its first Ctrl-Z. Line
// numbers are those of the reader, for which only a CR ends a line.
struct LineEnds {
  std::int64_t bareLineFeeds = 0;  // LF without a CR before it: an ordinary character to the reader
  LineNumber firstBareLineFeed = 0;
  std::int64_t bareCarriageReturns = 0;  // CR without an LF after it
  LineNumber firstBareCarriageReturn = 0;
  LineNumber ctrlZLine = 0;           // 0 when the file has no Ctrl-Z
  std::uint64_t bytesAfterCtrlZ = 0;  // never read by the program
};

// Scans the file `path` in chunks; false, with nothing filled, when it cannot be read.
bool scanLineEnds(const std::string& path, LineEnds& ends);
// Scans the bytes of a whole file, `bytes`.
void scanLineEnds(std::string_view bytes, LineEnds& ends);

// Reports what `ends` means for the file `file` to `diagnostics`.
void reportLineEnds(const LineEnds& ends, const std::string& file, DiagnosticSink& diagnostics);

}  // namespace trakmer

#endif  // TRAKMER_CHECK_LINE_ENDS_H_

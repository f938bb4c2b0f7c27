#include "check/line_ends.h"

#include <cstdint>
#include <cstring>
#include <memory>

#include "files/text_file.h"
#include "messages/translation.h"
#include "platform/platform.h"

namespace trakmer {

namespace {

constexpr std::size_t kChunk = 64 * 1024;

}  // namespace

namespace {

// The scan's state from one chunk of the file to the next.
struct Scan {
  LineEnds& ends;
  LineNumber line = 1;
  bool afterCR = false;

  void bareCR() {
    if (++ends.bareCarriageReturns == 1) ends.firstBareCarriageReturn = line - 1;
  }

  // Takes the bytes up to a Ctrl-Z; only CR and LF matter, and memchr finds them.
  void take(const char* p, const char* end) {
    if (p == end) return;
    if (afterCR) {
      // The LF that completes a CR at the end of the previous chunk.
      if (*p == '\n') {
        ++p;
      } else {
        bareCR();
      }
    }
    afterCR = false;
    while (p < end) {
      const auto* cr =
          static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(end - p)));
      const char* stop = cr != nullptr ? cr : end;
      for (const char* lf = p; (lf = static_cast<const char*>(std::memchr(
                                    lf, '\n', static_cast<std::size_t>(stop - lf)))) != nullptr;
           ++lf) {
        // An LF right after a CR was consumed with it below; any other is bare.
        if (++ends.bareLineFeeds == 1) ends.firstBareLineFeed = line;
      }
      if (cr == nullptr) return;
      ++line;
      if (cr + 1 == end) {
        afterCR = true;  // the next chunk tells
        return;
      }
      if (cr[1] == '\n') {
        p = cr + 2;
      } else {
        bareCR();
        p = cr + 1;
      }
    }
  }
};

}  // namespace

namespace {

// Takes the next `size` bytes of the file at `chunk`.
void scanChunk(Scan& scan, const char* chunk, std::size_t size) {
  LineEnds& ends = scan.ends;
  if (ends.ctrlZLine > 0) {
    ends.bytesAfterCtrlZ += size;
    return;
  }
  const auto* ctrlZ = static_cast<const char*>(std::memchr(chunk, kEndOfData, size));
  scan.take(chunk, ctrlZ != nullptr ? ctrlZ : chunk + size);
  if (ctrlZ != nullptr) {
    ends.ctrlZLine = scan.line;
    ends.bytesAfterCtrlZ = size - static_cast<std::size_t>(ctrlZ - chunk) - 1;
  }
}

// Ends the scan of a file.
void endScan(Scan& scan) {
  // A CR as the very last byte: as good as CR LF for the reader, but alone all the same.
  if (scan.afterCR && scan.ends.ctrlZLine == 0) scan.bareCR();
}

}  // namespace

bool scanLineEnds(const std::string& path, LineEnds& ends) {
  ends = LineEnds{};
  platform::SystemError error;
  const platform::FileHandle file = platform::openForReading(path, error);
  if (file == platform::kNoFile) return false;
  const auto chunk = std::make_unique_for_overwrite<char[]>(kChunk);
  Scan scan{ends};
  bool ok = true;
  for (;;) {
    const std::int64_t got = platform::readFile(file, chunk.get(), kChunk, error);
    if (got < 0) ok = false;
    if (got <= 0) break;
    scanChunk(scan, chunk.get(), static_cast<std::size_t>(got));
  }
  endScan(scan);
  platform::closeFile(file, error);
  return ok;
}

void scanLineEnds(std::string_view bytes, LineEnds& ends) {
  ends = LineEnds{};
  Scan scan{ends};
  if (!bytes.empty()) scanChunk(scan, bytes.data(), bytes.size());
  endScan(scan);
}

void reportLineEnds(const LineEnds& ends, const std::string& file, DiagnosticSink& diagnostics) {
  if (ends.bareLineFeeds > 0) {
    diagnostics.report(
        {file, ends.firstBareLineFeed, Severity::warning,
         trn("%d line end is LF without CR (Unix line ends): the program reads them as ordinary "
             "characters, so lines run together and are cut at 255 characters",
             "%d line ends are LF without CR (Unix line ends): the program reads them as ordinary "
             "characters, so lines run together and are cut at 255 characters",
             static_cast<std::uint64_t>(ends.bareLineFeeds))});
    diagnostics.report(
        {file, ends.firstBareLineFeed, Severity::note, tr("save the file with CR LF line ends")});
  }
  if (ends.bareCarriageReturns > 0) {
    diagnostics.report(
        {file, ends.firstBareCarriageReturn, Severity::warning,
         trn("%d line end is CR without LF: the program reads them as line ends, other tools "
             "may not",
             "%d line ends are CR without LF: the program reads them as line ends, other tools "
             "may not",
             static_cast<std::uint64_t>(ends.bareCarriageReturns))});
  }
  if (ends.bytesAfterCtrlZ > 0) {
    diagnostics.report({file, ends.ctrlZLine, Severity::warning,
                        trn("a Ctrl-Z (character %2$d) ends the data here: the %1$d byte after "
                            "it is never read",
                            "a Ctrl-Z (character %2$d) ends the data here: the %1$d bytes after "
                            "it are never read",
                            ends.bytesAfterCtrlZ, int{kEndOfData})});
  }
}

}  // namespace trakmer

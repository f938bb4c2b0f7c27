#include "check/line_ends.h"

#include <memory>

#include "platform/platform.h"

namespace trakmer {

namespace {

constexpr std::size_t kChunk = 64 * 1024;
constexpr char kCtrlZ = 26;

// "1 line end is" or "3 line ends are".
std::string lineEndsAre(int count) {
  return std::to_string(count) + (count == 1 ? " line end is" : " line ends are");
}

}  // namespace

bool scanLineEnds(const std::string& path, LineEnds& ends) {
  ends = LineEnds{};
  platform::SystemError error;
  const platform::FileHandle file = platform::openForReading(path, error);
  if (file == platform::kNoFile) return false;
  const auto chunk = std::make_unique_for_overwrite<char[]>(kChunk);
  int line = 1;
  bool afterCR = false;
  bool ok = true;
  for (;;) {
    const std::int64_t got = platform::readFile(file, chunk.get(), kChunk, error);
    if (got < 0) ok = false;
    if (got <= 0) break;
    for (std::int64_t i = 0; i < got; ++i) {
      const char c = chunk[static_cast<std::size_t>(i)];
      if (ends.ctrlZLine > 0) {
        ++ends.bytesAfterCtrlZ;
        continue;
      }
      if (afterCR && c != '\n' && ++ends.bareCarriageReturns == 1)
        ends.firstBareCarriageReturn = line - 1;
      if (c == '\n' && !afterCR && ++ends.bareLineFeeds == 1) ends.firstBareLineFeed = line;
      if (c == kCtrlZ) ends.ctrlZLine = line;
      if (c == '\r') ++line;
      afterCR = c == '\r';
    }
  }
  if (afterCR && ends.ctrlZLine == 0) {
    // A CR as the very last byte: as good as CR LF for the reader, but alone all the same.
    if (++ends.bareCarriageReturns == 1) ends.firstBareCarriageReturn = line - 1;
  }
  platform::closeFile(file, error);
  return ok;
}

void reportLineEnds(const LineEnds& ends, const std::string& file, DiagnosticSink& diagnostics) {
  if (ends.bareLineFeeds > 0) {
    diagnostics.report({file, ends.firstBareLineFeed, Severity::warning,
                        lineEndsAre(ends.bareLineFeeds) +
                            " LF without CR (Unix line ends): the program reads "
                            "them as ordinary characters, so lines run together and are cut at "
                            "255 characters"});
    diagnostics.report(
        {file, ends.firstBareLineFeed, Severity::note, "save the file with CR LF line ends"});
  }
  if (ends.bareCarriageReturns > 0) {
    diagnostics.report({file, ends.firstBareCarriageReturn, Severity::warning,
                        lineEndsAre(ends.bareCarriageReturns) +
                            " CR without LF: the program reads them as line ends, "
                            "other tools may not"});
  }
  if (ends.bytesAfterCtrlZ > 0) {
    diagnostics.report({file, ends.ctrlZLine, Severity::warning,
                        "a Ctrl-Z (character 26) ends the data here: the " +
                            std::to_string(ends.bytesAfterCtrlZ) +
                            " bytes after it are never read"});
  }
}

}  // namespace trakmer

// readLineView against readTextLine: the same lines, cut marks and line
// numbers, whether a line is served in place or has to be copied.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/text_file.h"
#include "testing/scratch_dir.h"

namespace trakmer {
namespace {

constexpr FilePlaces kPlaces{0x0007, 0x0100};
constexpr std::size_t kMax = 255;
constexpr std::size_t kChunk = 64 * 1024;

// Every line of `reader` as "number:text" (with "+cut" for a cut line), read
// one way or the other, each text checked for the CR behind it.
std::vector<std::string> linesOf(TextReader reader, bool inPlace) {
  std::vector<std::string> lines;
  char copy[kMax];
  while (!reader.atEnd()) {
    std::string text;
    if (inPlace) {
      const std::string_view view = reader.readLineView(kMax);
      EXPECT_EQ(view.data()[view.size()], '\r');
      text = std::string(view);
    } else {
      text = std::string(copy, reader.readTextLine(copy, kMax));
    }
    lines.push_back(std::to_string(reader.lineNumber()) + ":" + text +
                    (reader.lastLineCut() ? "+cut" : ""));
  }
  return lines;
}

struct ViewCase {
  const char* name;
  std::string bytes;
};

// Short lines of exactly `size` bytes in all, so that what follows them
// starts at that offset of the file.
std::string linesOfSize(std::size_t size) {
  std::string text;
  while (size - text.size() > 100) text += std::string(98, 'x') + "\r\n";
  return text + std::string(size - text.size() - 2, 'x') + "\r\n";
}

// Lines whose end falls on the 64 KiB boundary in every way, cut lines, a
// Ctrl-Z and a last line without its CR.
std::vector<ViewCase> viewCases() {
  const std::string filler = linesOfSize(kChunk - 40);
  // With three characters more, a line of these ends at the last byte of the first read.
  const std::string tail(36, 'y');
  std::string everyLength;
  for (std::size_t size = 0; size <= 130; ++size) {
    everyLength += std::string(size, static_cast<char>('a' + size % 26)) + "\r\n";
  }
  return {
      {"lines of every length up to 130", everyLength},
      {"a Ctrl-Z before the CR of a long line", std::string(70, 'l') + "\x1a\r\n"},
      {"a Ctrl-Z right after the CR of a long line", std::string(70, 'l') + "\r\x1a\r\n"},
      {"CR LF across the boundary", filler + tail + "abc\r\nnext\r\n"},
      {"CR last, no LF after it", filler + tail + "abc\r" + "b\r\n"},
      {"CR before the last byte", filler + tail + "ab\r\nc\r\n"},
      {"CR first in the next read", filler + tail + "abcd\r\nc"},
      {"line across the boundary", filler + tail + "abcdefgh\r\n"},
      {"cut lines", std::string(300, 'a') + "\r\n" + std::string(255, 'b') + "\r\nc\r\n"},
      {"cut line across the boundary", filler + std::string(400, 'w') + "\r\n"},
      {"Ctrl-Z ends the data",
       "a\tb\r\nc\x1a"
       "d\r\n"},
      {"Ctrl-Z after a CR",
       "a\r\x1a"
       "b\r\n"},
      {"Ctrl-Z across the boundary", filler + tail + "abc\x1a"},
      {"no CR at the end", "a\r\nlast"},
      {"lone CRs and LFs", "\r\r\n\n\ra\nb\r"},
  };
}

TEST(ReadLineView, GivesWhatReadTextLineGives) {
  for (const ViewCase& c : viewCases()) {
    EXPECT_EQ(linesOf(TextReader::fromString(c.bytes), true),
              linesOf(TextReader::fromString(c.bytes), false))
        << c.name;
  }
}

TEST(ReadLineView, GivesWhatReadTextLineGivesAcrossTheReadsOfAFile) {
  ScratchDir dir;
  for (const ViewCase& c : viewCases()) {
    dir.put("lines.dat", c.bytes);
    const std::string path = dir.file("lines.dat");
    EXPECT_EQ(linesOf(TextReader(path, kPlaces), true), linesOf(TextReader(path, kPlaces), false))
        << c.name;
  }
}

}  // namespace
}  // namespace trakmer

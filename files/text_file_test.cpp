#include "files/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "testing/caught_stop.h"
#include "testing/scratch_dir.h"
#include "testing/system_facts.h"

namespace trakmer {
namespace {

constexpr FilePlaces kPlaces{0x0007, 0x0100};

class TextFileTest : public testing::Test {
 protected:
  std::string path(const std::string& name) const { return dir_.file(name); }
  void put(const std::string& name, const std::string& bytes) const { dir_.put(name, bytes); }
  std::string get(const std::string& name) const { return dir_.get(name); }

  ScratchDir dir_;
};

TEST_F(TextFileTest, LineEndsThatStraddleTheReadBufferAreJoined) {
  // Line ends placed across the 64 KiB chunk boundary, CR and LF on either side.
  for (std::size_t before : {65535u, 65534u, 65536u}) {
    const std::string first(before, 'x');
    put("big", first + "\r\nsecond\r\n");
    TextReader reader(path("big"), kPlaces);
    char text[255];
    EXPECT_EQ(reader.readTextLine(text, sizeof text), 255u) << before;
    EXPECT_EQ(std::string(text, reader.readTextLine(text, sizeof text)), "second") << before;
    EXPECT_TRUE(reader.atEnd()) << before;
  }
}

TEST_F(TextFileTest, RewindStartsAgainAtTheFirstLine) {
  put("ring", "one\r\ntwo\r\n");
  TextReader reader(path("ring"), kPlaces);
  char text[255];
  reader.readTextLine(text, sizeof text);
  reader.readTextLine(text, sizeof text);
  EXPECT_TRUE(reader.atEnd());
  reader.rewind();
  EXPECT_EQ(std::string(text, reader.readTextLine(text, sizeof text)), "one");
}

// The offset before a line takes a reader, or a second reader of the same
// file, back to that line, also where lines and their ends straddle the read
// buffer; a reader of a text in memory does the same, and so does a skip ahead.
TEST_F(TextFileTest, SeekReturnsToTheLineWhoseOffsetWasTaken) {
  std::string bytes;
  for (int i = 0; i < 20000; ++i)
    bytes += std::string(static_cast<std::size_t>(i % 23), 'x') + std::to_string(i) +
             (i % 3 == 0 ? "\r" : "\r\n");
  put("long", bytes);
  TextReader file(path("long"), kPlaces);
  TextReader memory = TextReader::fromString(bytes, "long");
  for (TextReader* reader : {&file, &memory}) {
    std::vector<std::pair<std::int64_t, std::string>> lines;  // each line's offset and text
    while (!reader->atEnd()) {
      const std::int64_t at = reader->offset();
      lines.emplace_back(at, std::string(reader->readLineView(255)));
    }
    ASSERT_EQ(lines.size(), 20000u);
    EXPECT_EQ(reader->offset(), static_cast<std::int64_t>(bytes.size()));
    // The last line, the first, and those around each boundary of the 64 KiB buffer.
    std::vector<std::size_t> picked = {lines.size() - 1, 0};
    for (std::size_t i = 1; i < lines.size(); ++i) {
      if (lines[i].first / 65536 != lines[i - 1].first / 65536) {
        picked.push_back(i - 1);
        picked.push_back(i);
      }
    }
    ASSERT_GT(picked.size(), 6u);
    TextReader again = reader->reopen();
    for (std::size_t line : picked) {
      for (TextReader* back : {reader, &again}) {
        back->seek(lines[line].first, static_cast<int>(line));
        EXPECT_EQ(std::string(back->readLineView(255)), lines[line].second) << line;
        EXPECT_EQ(back->lineNumber(), static_cast<int>(line) + 1);
        if (line + 1 < lines.size()) {
          EXPECT_EQ(back->offset(), lines[line + 1].first) << line;
          EXPECT_EQ(std::string(back->readLineView(255)), lines[line + 1].second) << line;
        }
      }
    }
    // Skipping ahead from the first line to every seventh, within the bytes
    // read and past them, reads the lines that reading on would.
    reader->rewind();
    for (std::size_t line = 0; line < lines.size(); line += 7) {
      reader->skipTo(lines[line].first, static_cast<int>(line));
      ASSERT_EQ(std::string(reader->readLineView(255)), lines[line].second) << line;
      ASSERT_EQ(reader->lineNumber(), static_cast<int>(line) + 1);
    }
  }
}

// A second reader shares the open file: it reads the file that was opened
// even once another has taken its name, and the state tells of the change.
TEST_F(TextFileTest, ASecondReaderReadsTheFileOpenedAndItsStateTellsAChange) {
  put("trasa", "old\r\n");
  TextReader reader(path("trasa"), kPlaces);
  const std::optional<platform::FileState> atOpen = reader.fileState();
  ASSERT_TRUE(atOpen);
  EXPECT_TRUE(reader.unchangedSince(atOpen));
  put("nowa", "new\r\n");
  // Windows replaces no file that is open: there the name keeps leading to it.
  platform::SystemError error;
  const bool replaced = platform::moveOver(path("nowa"), path("trasa"), error);
  TextReader again = reader.reopen();
  char text[255];
  EXPECT_EQ(std::string(text, again.readTextLine(text, sizeof text)), "old");
  EXPECT_EQ(reader.unchangedSince(atOpen), !replaced);
  again.close();  // the second reader's close leaves the file open for the first
  EXPECT_EQ(std::string(text, reader.readTextLine(text, sizeof text)), "old");
  EXPECT_TRUE(TextReader::fromString("x").unchangedSince(std::nullopt));
}

// A count of lines beyond 32 bits: the reader counts on from 2^31 - 2 lines
// before its first, after a rewind and in a second reader too.
TEST_F(TextFileTest, LineNumbersGoPastThirtyTwoBits) {
  put("trasa", "a\r\nb\r\nc\r\n");
  TextReader file(path("trasa"), kPlaces);
  TextReader memory = TextReader::fromString("a\r\nb\r\nc\r\n");
  for (TextReader* reader : {&file, &memory}) {
    reader->countLinesAfter(std::numeric_limits<std::int32_t>::max() - 1);
    char text[255];
    while (!reader->atEnd()) reader->readTextLine(text, sizeof text);
    EXPECT_EQ(reader->lineNumber(), LineNumber{2147483649});
    TextReader again = reader->reopen();
    again.readTextLine(text, sizeof text);
    EXPECT_EQ(again.lineNumber(), LineNumber{2147483647});
    reader->rewind();
    EXPECT_EQ(reader->lineNumber(), LineNumber{2147483646});
  }
}

TEST_F(TextFileTest, OpenFailuresGiveTheirCodes) {
  std::filesystem::create_directory(path("folder"));
  const struct {
    std::string path;
    int code;
  } cases[] = {
      {path("missing.dat"), kFileNotFound},
      {path("nodir/missing.dat"), kPathNotFound},
      {path("folder"), kAccessDenied},
  };
  for (const auto& c : cases) {
    const RunTimeStop stop = stopOf([&] { TextReader reader(c.path, kPlaces); });
    EXPECT_EQ(stop.code, c.code) << c.path;
    EXPECT_EQ(stop.place.unit, 0x0007);
    EXPECT_EQ(stop.place.operation, 0x0101);
  }
  EXPECT_EQ(stopOf([&] { TextWriter writer(path("nodir/x"), kPlaces); }).code, kPathNotFound);
  EXPECT_EQ(stopOf([&] { TextWriter writer(path("folder"), kPlaces); }).code, kAccessDenied);
}

TEST_F(TextFileTest, NameWithANulByteIsNeverCutShort) {
  put("mod", "x\r\n");
  const std::string name = path("mod") + std::string(1, '\0') + "tail";
  const RunTimeStop stop = stopOf([&] { TextReader reader(name, kPlaces); });
  EXPECT_EQ(stop.code, kPathNotFound);
  EXPECT_EQ(stopOf([&] { TextWriter writer(name, kPlaces); }).code, kPathNotFound);
  EXPECT_EQ(get("mod"), "x\r\n");
}

TEST_F(TextFileTest, MissingFileNamesTheFileAndTheReason) {
  const RunTimeStop stop = stopOf([] { TextReader reader("moduly.dat.none", kPlaces); });
  EXPECT_EQ(stop.what(), "moduly.dat.none: " + platform::noSuchFileWords());
  EXPECT_EQ(stopMessage(stop), "Runtime error 002 at 0007:0101.\r\n");
}

TEST_F(TextFileTest, FullDiskIsAWriteError) {
  const std::string full = platform::alwaysFullDevice();
  if (full.empty()) GTEST_SKIP() << "no device here that is always full";
  const RunTimeStop stop = stopOf([&] {
    TextWriter writer(full, kPlaces);
    writer.write("line\r\n");
    writer.close();
  });
  EXPECT_EQ(stop.code, kDiskWriteError);
  EXPECT_EQ(stop.place.operation, 0x0102);
}

TEST_F(TextFileTest, NameThatDiffersOnlyInLetterCaseFindsTheFile) {
  const bool bySystem = dir_.ignoresLetterCase();
  put("Stacja1.DAT", "one\r\n");
  TextReader reader(path("stacja1.dat"), kPlaces);
  // Where the system finds it, the name stays as it was asked for.
  EXPECT_EQ(reader.name(), path(bySystem ? "stacja1.dat" : "Stacja1.DAT"));
  EXPECT_EQ(reader.foundIgnoringCase(), !bySystem);
  char text[255];
  EXPECT_EQ(std::string(text, reader.readTextLine(text, sizeof text)), "one");
}

TEST_F(TextFileTest, SeveralNamesThatDifferOnlyInLetterCaseStopWith2) {
  if (dir_.ignoresLetterCase())
    GTEST_SKIP() << "this system keeps no two names that differ only in letter case";
  put("Stacja1.DAT", "one\r\n");
  put("STACJA1.dat", "two\r\n");
  const RunTimeStop stop = stopOf([&] { TextReader again(path("stacja1.dat"), kPlaces); });
  EXPECT_EQ(stop.code, kFileNotFound);
  EXPECT_NE(std::string(stop.what()).find("several names differ from it only in letter case"),
            std::string::npos);
}

TEST_F(TextFileTest, ReaderTellsWhenALineWasCut) {
  TextReader reader =
      TextReader::fromString(std::string(256, 'x') + "\r\n" + std::string(255, 'y'));
  char text[255];
  reader.readTextLine(text, sizeof text);
  EXPECT_TRUE(reader.lastLineCut());
  reader.readTextLine(text, sizeof text);
  EXPECT_FALSE(reader.lastLineCut());
}

TEST_F(TextFileTest, WrittenBytesReachTheFileUnchanged) {
  {
    TextWriter writer(path("out"), kPlaces);
    writer.write("a\tb\t\r\n");
    writer.write(std::string(300000, 'z'));  // larger than the buffer
    writer.write("\x1a\n");
    writer.close();
  }
  EXPECT_EQ(get("out"), "a\tb\t\r\n" + std::string(300000, 'z') + "\x1a\n");
}

TEST_F(TextFileTest, LinesBuiltInPlaceReachTheFileUnchanged) {
  // Lines built in place and written, and a block larger than the buffer,
  // over several buffers.
  std::string expected;
  TextWriter writer(path("out"), kPlaces);
  for (int i = 0; i < 100000; ++i) {
    const std::string line = std::to_string(i) + "\t'tor\r\n";
    char* const room = i % 2 == 0 ? writer.room(line.size()) : nullptr;
    if (room != nullptr) {
      line.copy(room, line.size());
      writer.commit(line.size());
    } else {
      writer.write(line);
    }
    expected += line;
    if (i == 50000) {
      const std::string block(600000, 'b');
      writer.write(block);
      expected += block;
    }
  }
  writer.flush();
  EXPECT_EQ(get("out"), expected);
  writer.write("end");
  writer.close();
  EXPECT_EQ(get("out"), expected + "end");
}

}  // namespace
}  // namespace trakmer

#ifndef TRAKMER_FILES_TEXT_FILE_H_
#define TRAKMER_FILES_TEXT_FILE_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/diagnostics.h"
#include "console/run_time_stop.h"
#include "files/byte_scan.h"
#include "platform/platform.h"

namespace trakmer {

// The Ctrl-Z character that ends the data of a DOS text file.
inline constexpr char kEndOfData = 26;

// Stop places of one file: `base.operation` + 1 open, + 2 read, + 3 close and
// + 4 reopen for readers; + 1 create, + 2 write and + 3 close for writers.
struct FilePlaces {
  std::uint16_t unit = 0;
  std::uint16_t base = 0;
  StopPlace at(std::uint16_t step) const { return {unit, static_cast<std::uint16_t>(base + step)}; }
};

// A DOS text file read as bytes: a line ends at CR, an LF right after the CR
// belongs to the line end, and a Ctrl-Z ends the data wherever it stands.
// Either a file of the file system or a text in memory (for tests). Every
// failure of the operating system throws RunTimeStop.
class TextReader {
 public:
  // Opens the regular file `path` for reading (a FIFO or a device stops the
  // run with code 5). When no file has that exact name, the one file of its
  // directory whose name differs only in letter case is read (packs copied
  // from Windows name "Stacja1.DAT" for "stacja1.dat"); several such files
  // stop the run with code 2, naming them.
  TextReader(std::string path, FilePlaces places);
  // Reads the bytes of `data`, as if they were a file named `name`.
  static TextReader fromString(std::string data, std::string name = "(memory)");

  TextReader(TextReader&& other) noexcept;
  TextReader& operator=(TextReader&&) = delete;
  ~TextReader();

  // True when no data is left: the end of the file, or a Ctrl-Z next.
  bool atEnd() {
    if (pos_ == end_ && !refill()) return true;
    return buffer_[pos_] == kEndOfData;
  }

  // Reads one physical line: keeps its first `max` characters in `out` and
  // skips the rest up to and including the CR and an LF directly after it.
  // Returns the number of characters kept. At the end of the data it returns 0
  // and consumes nothing.
  std::size_t readTextLine(char* out, std::size_t max);
  // Reads one physical line as readTextLine does, without copying it out: the
  // text points into the reader and holds until the next call on it. It is
  // always followed by kLineSlack readable bytes, the first of them a CR that
  // is not part of it: a scan of the line can stop there without counting,
  // and a field of it can be copied as a whole block of 15 bytes.
  static constexpr std::size_t kLineSlack = 16;
  std::string_view readLineView(std::size_t max) {
    // Most lines lie whole in the buffer, the byte after their CR included
    // (an LF there belongs to the line end); they are served where they are.
    if (pos_ < limit_) {
      const char* const begin = buffer_ + pos_;
      const char* const cr = findLineEnd(begin, limit_ - pos_);
      if (cr != nullptr && cr + 1 < buffer_ + end_ && static_cast<std::size_t>(cr - begin) <= max) {
        ++lineNumber_;
        lastLineCut_ = false;
        pos_ = static_cast<std::size_t>(cr - buffer_) + (cr[1] == '\n' ? 2 : 1);
        return {begin, static_cast<std::size_t>(cr - begin)};
      }
    }
    return copyLine(max);
  }
  // True when the last readTextLine had to drop characters beyond `max`.
  bool lastLineCut() const { return lastLineCut_; }
  // The number of the line that the last readTextLine read, counted from 1
  // (after a rewind, from the top again); 0 before the first line.
  LineNumber lineNumber() const { return lineNumber_; }

  // When the whole file is at most `most` bytes and fits the read buffer,
  // reads it into memory, closes it and reads on from there; reopen() then
  // gives readers of the same bytes, without the file. True when it did; for
  // a longer file, a reader from memory already or one that has read a line,
  // false, and the reader reads on from the file as before.
  bool holdInMemory(std::size_t most);
  // The bytes that a reader from memory holds, Ctrl-Z and all; none for one of a file.
  std::string_view heldText() const {
    return storage_ == nullptr && memory_ ? std::string_view(*memory_).substr(0, memorySize())
                                          : std::string_view();
  }

  // Goes back to the first line.
  void rewind() { seek(0, linesBefore_); }
  // The offset in the file of the next line, in bytes, for seek().
  std::int64_t offset() const { return consumed_ + static_cast<std::int64_t>(pos_); }
  // Goes to the line that begins at byte `offset` (as offset() gave it),
  // which becomes line `lineNumber` + 1.
  void seek(std::int64_t offset, LineNumber lineNumber);
  // seek() to a line at or after the next one: where that line lies in the
  // bytes read already, it is read from them, at no cost.
  void skipTo(std::int64_t offset, LineNumber lineNumber) {
    const std::int64_t ahead = offset - consumed_;
    if (ahead < static_cast<std::int64_t>(pos_) || ahead > static_cast<std::int64_t>(limit_)) {
      seek(offset, lineNumber);
      return;
    }
    pos_ = static_cast<std::size_t>(ahead);
    lineNumber_ = lineNumber;
    lastLineCut_ = false;
  }
  // A second reader of the same open file, at its first line: it reads the
  // very file that this one reads, even when another file has taken its name
  // since. REQUIRES: this reader stays open while it lives. Of a reader from
  // memory, one that shares its bytes.
  TextReader reopen() const;
  // Closes the file; later reads see the end of the data.
  void close();

  // What tells whether the file changes while it is read: its state through
  // the reader's own handle; none for a reader from memory, which never
  // changes, or for a closed one.
  std::optional<platform::FileState> fileState() const;
  // True when the file is still as `before` (what fileState gave) says: the
  // same size and time through the handle, and its name still leads to it.
  bool unchangedSince(const std::optional<platform::FileState>& before) const;

  // The name of the file on disk (found ignoring letter case, perhaps).
  const std::string& name() const { return name_; }
  // True when the name was found only by ignoring letter case.
  bool foundIgnoringCase() const { return foundIgnoringCase_; }

  // A test's seam: from its start (and after every rewind) the reader counts
  // its lines as if `lines` lines came before them, so that a count near the
  // limit of 32 bits is reached without a file of that many lines.
  // REQUIRES: nothing has been read yet.
  void countLinesAfter(LineNumber lines) { lineNumber_ = linesBefore_ = lines; }

 private:
  TextReader() = default;
  // Loads more bytes; false at the end of the file.
  bool refill();
  // Sets limit_ for the bytes now in the buffer.
  void findDataEnd();
  // A reader of `bytes` (the data, then kLineSlack zero bytes) as a file named `name`.
  static TextReader fromMemory(std::shared_ptr<const std::string> bytes, std::string name);
  // The size of the data of a reader from memory, without its slack.
  std::size_t memorySize() const { return memory_ ? memory_->size() - kLineSlack : 0; }
  // The first CR of the `size` bytes at `begin`, or nullptr. Most lines are
  // short: their CR is looked for 16 bytes a step in place, where a call of
  // memchr would cost as much as the look itself.
  static const char* findLineEnd(const char* begin, std::size_t size) {
    if (size >= 64) {
      for (std::size_t at = 0; at < 64; at += 16) {
        const std::uint32_t crs = detail::findByte(begin + at, '\r');
        if (crs != 0) return begin + at + static_cast<std::size_t>(std::countr_zero(crs));
      }
    }
    return static_cast<const char*>(std::memchr(begin, '\r', size));
  }
  // readLineView for a line that runs past the buffer, is cut, or ends the
  // data: read into lineCopy_ by readTextLine, which crosses refills.
  std::string_view copyLine(std::size_t max);

  std::string name_;
  FilePlaces places_;
  platform::FileHandle file_ = platform::kNoFile;
  bool ownsFile_ = true;  // false for a second reader (reopen), which never closes it
  std::unique_ptr<char[]> storage_;
  // For a reader from memory: the data, then kLineSlack zero bytes; shared
  // with the readers that reopen() gives.
  std::shared_ptr<const std::string> memory_;
  const char* buffer_ = nullptr;
  std::int64_t consumed_ = 0;  // the bytes of the file before those in the buffer
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  // The first Ctrl-Z in the buffer, or end_: the data ends there, so no line
  // of it is looked for beyond.
  std::size_t limit_ = 0;
  std::string lineCopy_;  // a line that readLineView could not serve in place, and its CR
  bool lastLineCut_ = false;
  bool fileEnded_ = false;  // holdInMemory read the whole file, longer than it would hold
  bool foundIgnoringCase_ = false;
  LineNumber lineNumber_ = 0;
  LineNumber linesBefore_ = 0;  // see countLinesAfter
};

// A DOS text file written as bytes through a buffer. Either a file of the file
// system or a text in memory (for tests). Every failure throws RunTimeStop.
class TextWriter {
 public:
  // Creates (or replaces) the file `path` and opens it for writing.
  TextWriter(std::string path, FilePlaces places);
  // Writes through the already open `file`, which it closes at the end.
  TextWriter(platform::FileHandle file, std::string name, FilePlaces places);
  // Appends to the text `*out`, as if it were a file named `name`.
  explicit TextWriter(std::string* out, std::string name = "(memory)");

  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;
  ~TextWriter();

  void write(std::string_view bytes) {
    if (bytes.size() > capacity_ - used_) return writeSlow(bytes);
    if (bytes.empty()) return;  // a writer to memory has no buffer to copy into
    // One copy, not a loop: every byte stored through buffer_ could alias used_.
    std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
  }
  // Room for `size` bytes at the end of the buffer, for a caller that builds
  // its bytes in place and then commits them; nullptr when there is no such
  // room (a writer to memory never has any), and then write() is the way.
  char* room(std::size_t size) {
    return size <= capacity_ - used_ ? buffer_.get() + used_ : nullptr;
  }
  // Takes the first `size` bytes built at room() as written.
  // REQUIRES: room() gave at least `size` bytes, and nothing was written since.
  void commit(std::size_t size) { used_ += size; }

  // Writes the buffered bytes out.
  void flush();
  // Flushes and closes; a failure to write or close throws.
  void close();

  const std::string& name() const { return name_; }

 private:
  // Each write call costs the file system more than its bytes do (the file's
  // times are updated on every call), so a route goes out in few large ones:
  // a route of 72 MB went out 3 % faster in calls of 1 MiB than of 256 KiB.
  static constexpr std::size_t kCapacity = 1024 * 1024;
  void writeSlow(std::string_view bytes);
  void writeAll(const char* bytes, std::size_t size);

  std::string name_;
  FilePlaces places_;
  platform::FileHandle file_ = platform::kNoFile;
  std::string* memory_ = nullptr;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;  // 0 in memory, so that every write goes straight through
  std::size_t used_ = 0;
};

}  // namespace trakmer

#endif  // TRAKMER_FILES_TEXT_FILE_H_

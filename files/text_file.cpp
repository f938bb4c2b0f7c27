/*
 * Reads DOS text files line by line and writes them through a buffer, turning failures of the
 * system into stops that name the file and the step. A reader keeps a window of bytes, `pos_` up
 * to `end_`, that starts at byte `consumed_` of the file; lines are cut from it, and refill()
 * loads the next window when it is used up. A reader without `storage_` has its whole text in
 * `memory_` as its window. A writer gathers bytes and sends them out when the buffer is full, on
 * flush() or on close(). Its destructor neither flushes nor reports, so a caller must call close()
 * to have the last bytes written and to learn of a failure.
 */
#include "files/text_file.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "console/diagnostics.h"
#include "messages/translation.h"

namespace trakmer {

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;
constexpr std::uint16_t kOpenStep = 1;
constexpr std::uint16_t kReadStep = 2;
constexpr std::uint16_t kCloseStep = 3;
constexpr std::uint16_t kCreateStep = 1;
constexpr std::uint16_t kWriteStep = 2;

}  // namespace

TextReader::TextReader(std::string path, FilePlaces places)
    : name_(std::move(path)), places_(places) {
  if (name_.find('\0') != std::string::npos) throwBadNameStop(name_, places_.at(kOpenStep));
  platform::SystemError error;
  file_ = platform::openForReading(name_, error);
  // Only "not found" leads to the search by letter case; another failure, such as access denied,
  // keeps its own code and name.
  if (file_ == platform::kNoFile && error.code == kFileNotFound) {
    const std::vector<std::string> names = platform::namesIgnoringCase(name_);
    if (names.size() > 1) {
      throw RunTimeStop{kFileNotFound, places_.at(kOpenStep),
                        tr("%s: there is no such file, and several names differ from it only "
                           "in letter case: %s",
                           name_, listed(names))};
    }
    if (names.size() == 1) {
      file_ = platform::openForReading(names.front(), error);
      // From here on messages and unchangedSince() use the name on disk, which the name asked for
      // would not match.
      name_ = names.front();
      foundIgnoringCase_ = true;
    }
  }
  if (file_ == platform::kNoFile) throwSystemStop(error, name_, places_.at(kOpenStep));
  storage_ = std::make_unique_for_overwrite<char[]>(kReadChunk + kLineSlack);
  buffer_ = storage_.get();
}

// The slack added here is what memorySize() takes off again: "x" is stored as 17 bytes and counts
// as 1.
TextReader TextReader::fromString(std::string data, std::string name) {
  data.append(kLineSlack, '\0');
  return fromMemory(std::make_shared<const std::string>(std::move(data)), std::move(name));
}

TextReader TextReader::fromMemory(std::shared_ptr<const std::string> bytes, std::string name) {
  TextReader reader;
  reader.name_ = std::move(name);
  reader.memory_ = std::move(bytes);
  reader.buffer_ = reader.memory_->data();
  reader.end_ = reader.memorySize();
  reader.findDataEnd();
  return reader;
}

TextReader::TextReader(TextReader&& other) noexcept
    : name_(std::move(other.name_)),
      places_(other.places_),
      file_(std::exchange(other.file_, platform::kNoFile)),
      ownsFile_(other.ownsFile_),
      storage_(std::move(other.storage_)),
      memory_(std::move(other.memory_)),
      consumed_(other.consumed_),
      pos_(other.pos_),
      end_(other.end_),
      limit_(other.limit_),
      lineCopy_(std::move(other.lineCopy_)),
      lastLineCut_(other.lastLineCut_),
      fileEnded_(other.fileEnded_),
      foundIgnoringCase_(other.foundIgnoringCase_),
      lineNumber_(other.lineNumber_),
      linesBefore_(other.linesBefore_) {
  buffer_ = storage_ ? storage_.get() : memory_ ? memory_->data() : nullptr;
  // The reader moved from has no file and an empty window, so it reads as ended and its destructor
  // closes nothing.
  other.buffer_ = nullptr;
  other.pos_ = other.end_ = other.limit_ = 0;
}

TextReader::~TextReader() {
  platform::SystemError ignored;
  if (file_ != platform::kNoFile && ownsFile_) platform::closeFile(file_, ignored);
}

// Called once the window is used up. At the end of the file it returns before touching the window,
// so offset() stays right. After a full first chunk, `consumed_` is 0 and `end_` 65536, so the
// next read is at 65536 and that becomes the new `consumed_`.
bool TextReader::refill() {
  if (file_ == platform::kNoFile || fileEnded_) return false;
  platform::SystemError error;
  // Read at the reader's own offset: a second reader shares the open file.
  const std::int64_t at = consumed_ + static_cast<std::int64_t>(end_);
  const std::int64_t got = platform::readFileAt(file_, at, storage_.get(), kReadChunk, error);
  if (got < 0) throwSystemStop(error, name_, places_.at(kReadStep));
  if (got == 0) return false;
  consumed_ = at;
  pos_ = 0;
  end_ = static_cast<std::size_t>(got);
  // A line that ends at the end of the bytes read is followed by bytes known.
  std::memset(storage_.get() + end_, 0, kLineSlack);
  findDataEnd();
  return true;
}

// Looks from `pos_` on, so a Ctrl-Z before the place of a seek does not count.
void TextReader::findDataEnd() {
  const void* dataEnd = std::memchr(buffer_ + pos_, kEndOfData, end_ - pos_);
  limit_ = dataEnd != nullptr
               ? static_cast<std::size_t>(static_cast<const char*>(dataEnd) - buffer_)
               : end_;
}

std::string_view TextReader::copyLine(std::size_t max) {
  // With `max` 255 the copy gets 271 bytes. At most 255 are text, so the CR stored behind them and
  // the slack after it always fit.
  if (lineCopy_.size() < max + kLineSlack) lineCopy_.resize(max + kLineSlack);
  const std::size_t size = readTextLine(lineCopy_.data(), max);
  lineCopy_[size] = '\r';
  return {lineCopy_.data(), size};
}

std::size_t TextReader::readTextLine(char* out, std::size_t max) {
  std::size_t kept = 0;
  lastLineCut_ = false;
  if (atEnd()) return 0;
  ++lineNumber_;
  for (;;) {
    // The file ended without a CR: what was kept so far is the last line.
    if (pos_ == end_ && !refill()) return kept;
    const char* const begin = buffer_ + pos_;
    const char* const stop = buffer_ + end_;
    // The line runs to the first CR or Ctrl-Z; memchr finds them faster than a
    // loop over the characters.
    const auto* p = static_cast<const char*>(std::memchr(begin, '\r', end_ - pos_));
    if (p == nullptr) p = stop;
    const void* dataEnd = std::memchr(begin, kEndOfData, static_cast<std::size_t>(p - begin));
    if (dataEnd != nullptr) p = static_cast<const char*>(dataEnd);
    const auto run = static_cast<std::size_t>(p - begin);
    // What does not fit is skipped, not left for the next call: of 256 characters with `max` 255,
    // 255 are copied and `pos_` moves on by 256.
    const std::size_t take = std::min(run, max - kept);
    if (take < run) lastLineCut_ = true;
    std::memcpy(out + kept, begin, take);
    kept += take;
    pos_ += run;
    // Neither a CR nor a Ctrl-Z was in the window, so the line goes on in the next one.
    if (p != stop) break;
  }
  // The Ctrl-Z is not consumed, so atEnd() stays true on later calls.
  if (buffer_[pos_] == kEndOfData) return kept;
  ++pos_;  // the CR
  // The LF may lie in the next chunk: after 65535 characters the CR is the last byte of the first
  // one, and refill() brings the LF in as byte 0.
  if ((pos_ != end_ || refill()) && buffer_[pos_] == '\n') ++pos_;
  return kept;
}

void TextReader::seek(std::int64_t offset, LineNumber lineNumber) {
  lineNumber_ = lineNumber;
  lastLineCut_ = false;
  fileEnded_ = false;
  if (file_ != platform::kNoFile) {
    // With the window emptied, the next refill() reads at `consumed_` + 0, which is `offset`;
    // nothing is read before that.
    consumed_ = offset;
    pos_ = end_ = limit_ = 0;
  } else if (storage_ == nullptr && memory_) {
    end_ = memorySize();
    pos_ = std::min(static_cast<std::size_t>(offset), end_);
    findDataEnd();
  }
}

TextReader TextReader::reopen() const {
  if (storage_ == nullptr) {
    TextReader reader = memory_ ? fromMemory(memory_, name_) : fromString("", name_);
    reader.places_ = places_;
    reader.foundIgnoringCase_ = foundIgnoringCase_;
    reader.countLinesAfter(linesBefore_);
    return reader;
  }
  TextReader reader;
  reader.name_ = name_;
  reader.places_ = places_;
  reader.file_ = file_;
  // Both readers use one handle, but each reads at its own `consumed_`, so neither moves the
  // other.
  reader.ownsFile_ = false;
  reader.foundIgnoringCase_ = foundIgnoringCase_;
  reader.lineNumber_ = reader.linesBefore_ = linesBefore_;
  reader.storage_ = std::make_unique_for_overwrite<char[]>(kReadChunk + kLineSlack);
  reader.buffer_ = reader.storage_.get();
  return reader;
}

bool TextReader::holdInMemory(std::size_t most) {
  // A second reader shares its file, which it must not close.
  if (storage_ == nullptr || !ownsFile_ || consumed_ != 0 || pos_ != 0 ||
      lineNumber_ != linesBefore_) {
    return false;
  }
  // Reads until the file ends or fills the buffer; a module is one or two
  // reads, as it would be without being held.
  platform::SystemError error;
  std::int64_t got = 0;
  do {
    got = platform::readFileAt(file_, static_cast<std::int64_t>(end_), storage_.get() + end_,
                               kReadChunk - end_, error);
    if (got < 0) throwSystemStop(error, name_, places_.at(kReadStep));
    end_ += static_cast<std::size_t>(got);
  } while (got > 0 && end_ < kReadChunk);
  // A last read that still gave bytes means that the buffer is full and more may follow, so a file
  // of exactly 64 KiB is not held, whatever `most` is.
  if (got > 0 || end_ > most) {
    // Read on from the file as from any first read of it; a file read to its
    // end is not read again.
    fileEnded_ = got == 0;
    std::memset(storage_.get() + end_, 0, kLineSlack);
    findDataEnd();
    return false;
  }
  auto bytes = std::make_shared<std::string>(storage_.get(), end_);
  bytes->append(kLineSlack, '\0');
  platform::SystemError closing;
  if (!platform::closeFile(std::exchange(file_, platform::kNoFile), closing))
    throwSystemStop(closing, name_, places_.at(kCloseStep));
  // An empty `storage_` is what marks a reader from memory. `consumed_` and `pos_` are still 0, so
  // offsets mean the same as in the file.
  storage_.reset();
  memory_ = std::move(bytes);
  buffer_ = memory_->data();
  findDataEnd();
  return true;
}

// An empty window without a file makes atEnd() true. Readers that reopen() gave of a text in
// memory keep their share of it.
void TextReader::close() {
  pos_ = end_ = limit_ = 0;
  if (storage_ == nullptr) memory_.reset();
  if (file_ == platform::kNoFile) return;
  // The handle is given up before it is closed, so that the destructor does not close it again
  // when this throws.
  const platform::FileHandle file = std::exchange(file_, platform::kNoFile);
  platform::SystemError error;
  if (ownsFile_ && !platform::closeFile(file, error))
    throwSystemStop(error, name_, places_.at(kCloseStep));
}

std::optional<platform::FileState> TextReader::fileState() const {
  platform::FileState state;
  if (file_ == platform::kNoFile || !platform::stateOfFile(file_, state)) return std::nullopt;
  return state;
}

bool TextReader::unchangedSince(const std::optional<platform::FileState>& before) const {
  // Without a state, a reader from memory counts as unchanged and one of a file as changed.
  if (!before) return storage_ == nullptr;
  platform::FileIdentity named;
  // The handle keeps showing the file that was opened, so the name is looked up too, to notice
  // another file in its place. A state taken before holdInMemory() closed the file no longer
  // matches.
  return fileState() == before && platform::identifyFile(name_, named) && named == before->identity;
}

TextWriter::TextWriter(std::string path, FilePlaces places)
    : name_(std::move(path)), places_(places) {
  if (name_.find('\0') != std::string::npos) throwBadNameStop(name_, places_.at(kCreateStep));
  platform::SystemError error;
  file_ = platform::createForWriting(name_, error);
  if (file_ == platform::kNoFile) throwSystemStop(error, name_, places_.at(kCreateStep));
  buffer_ = std::make_unique_for_overwrite<char[]>(kCapacity);
  capacity_ = kCapacity;
}

TextWriter::TextWriter(platform::FileHandle file, std::string name, FilePlaces places)
    : name_(std::move(name)), places_(places), file_(file) {
  // The destructor does not run for an object whose constructor throws, so the handle must be
  // closed here.
  try {
    buffer_ = std::make_unique_for_overwrite<char[]>(kCapacity);
  } catch (...) {
    // The writer owns the file from the start, also when it cannot be made.
    platform::SystemError ignored;
    platform::closeFile(file_, ignored);
    throw;
  }
  capacity_ = kCapacity;
}

TextWriter::TextWriter(std::string* out, std::string name) : name_(std::move(name)), memory_(out) {}

TextWriter::~TextWriter() {
  platform::SystemError ignored;
  if (file_ != platform::kNoFile) platform::closeFile(file_, ignored);
}

// Takes what write() finds no room for. The flush comes first to keep the bytes in order: with
// 1048000 bytes waiting, 576 are free, so a write of 600 sends the old ones out and then starts
// the buffer anew.
void TextWriter::writeSlow(std::string_view bytes) {
  if (memory_ != nullptr) {
    memory_->append(bytes);
    return;
  }
  flush();
  if (bytes.size() >= capacity_) {
    writeAll(bytes.data(), bytes.size());  // a block larger than the buffer goes out directly
    return;
  }
  std::memcpy(buffer_.get(), bytes.data(), bytes.size());
  used_ = bytes.size();
}

void TextWriter::flush() {
  // The count is cleared before the write, so bytes whose write failed are not sent again by a
  // later flush() or close().
  const std::size_t pending = std::exchange(used_, 0);
  writeAll(buffer_.get(), pending);
}

void TextWriter::writeAll(const char* bytes, std::size_t size) {
  // A writer to memory has no file, so flush() does nothing for it.
  if (file_ == platform::kNoFile) return;
  platform::SystemError error;
  if (size > 0 && !platform::writeFile(file_, bytes, size, error))
    throwSystemStop(error, name_, places_.at(kWriteStep));
}

// A second call does nothing. When the flush throws, the handle is still held and the destructor
// closes it.
void TextWriter::close() {
  if (file_ == platform::kNoFile) return;
  flush();
  platform::SystemError error;
  if (!platform::closeFile(std::exchange(file_, platform::kNoFile), error))
    throwSystemStop(error, name_, places_.at(kCloseStep));
}

}  // namespace trakmer

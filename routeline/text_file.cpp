/*
 * Reads text lines from a file or a string and writes bytes to a file or a string, through buffers
 * of its own. The reader works on a window from pos_ to end_ in buffer_, which refill() replaces
 * for a file; a string is one window that is never refilled. The writer gathers bytes until they
 * no longer fit and sends them to the descriptor through writeAll. A failing system call becomes a
 * stop that names the file and the step; only the destructors ignore errors.
 */
#include "routeline/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace trakmer {

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;
// These steps choose the place that a stop reports. Reader and writer both count from 1 and share
// the close step.
constexpr std::uint16_t kOpenStep = 1;
constexpr std::uint16_t kReadStep = 2;
constexpr std::uint16_t kCloseStep = 3;
constexpr std::uint16_t kReopenStep = 4;
constexpr std::uint16_t kCreateStep = 1;
constexpr std::uint16_t kWriteStep = 2;

}  // namespace

TextReader::TextReader(std::string path, FilePlaces places)
    : name_(std::move(path)), places_(places) {
  // open() would take the name only up to the NUL and could open another file.
  if (name_.find('\0') != std::string::npos) throwBadNameStop(name_, places_.at(kOpenStep));
  fd_ = ::open(name_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) throwSystemStop(errno, false, name_, places_.at(kOpenStep), name_);
  struct stat info;
  // Opening a directory for reading succeeds, so it is refused here and not at the first read. The
  // descriptor is closed by hand because no destructor runs when a constructor throws.
  if (fstat(fd_, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    throwSystemStop(EISDIR, false, name_, places_.at(kOpenStep), name_);
  }
  storage_ = std::make_unique_for_overwrite<char[]>(kReadChunk);
  buffer_ = storage_.get();
}

TextReader TextReader::fromString(std::string data, std::string name) {
  TextReader reader;
  reader.name_ = std::move(name);
  reader.memory_ = std::move(data);
  reader.buffer_ = reader.memory_.data();
  reader.end_ = reader.memory_.size();
  return reader;
}

TextReader::TextReader(TextReader&& other) noexcept
    : name_(std::move(other.name_)),
      places_(other.places_),
      fd_(std::exchange(other.fd_, -1)),
      storage_(std::move(other.storage_)),
      memory_(std::move(other.memory_)),
      pos_(other.pos_),
      end_(other.end_) {
  // Taken anew and not copied from `other`: a short string keeps its characters inside the object,
  // so they have moved to a new address.
  buffer_ = storage_ ? storage_.get() : memory_.data();
  other.buffer_ = nullptr;
  other.pos_ = other.end_ = 0;
}

TextReader::~TextReader() {
  if (fd_ >= 0) ::close(fd_);
}

bool TextReader::refill() {
  if (fd_ < 0) return false;
  for (;;) {
    const ssize_t got = ::read(fd_, storage_.get(), kReadChunk);
    if (got > 0) {
      pos_ = 0;
      end_ = static_cast<std::size_t>(got);
      return true;
    }
    if (got == 0) return false;
    if (errno != EINTR) throwSystemStop(errno, false, name_, places_.at(kReadStep));
  }
}

// Copies at most `max` characters of the next line to `out` and returns their number, but passes
// over the whole line: with max 255, a line of 300 gives 255 and the next call starts behind it.
std::size_t TextReader::readTextLine(char* out, std::size_t max) {
  std::size_t kept = 0;
  for (;;) {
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
    const std::size_t take = std::min(run, max - kept);
    std::memcpy(out + kept, begin, take);
    kept += take;
    pos_ += run;
    // Reaching the window's end without a line end means the line goes on in the next chunk, so
    // the loop refills and adds to what it kept.
    if (p != stop) break;
  }
  // The Ctrl-Z is not passed, so every later call stops here again with nothing.
  if (buffer_[pos_] == kEndOfData) return kept;
  ++pos_;  // the CR
  // The LF may be the first byte of the next chunk; refill() then sets pos_ to 0 before it is
  // looked at.
  if ((pos_ != end_ || refill()) && buffer_[pos_] == '\n') ++pos_;
  return kept;
}

void TextReader::rewind() {
  if (fd_ >= 0) {
    if (::lseek(fd_, 0, SEEK_SET) < 0)
      throwSystemStop(errno, false, name_, places_.at(kReopenStep));
    // An empty window makes the next read fetch from the file's start.
    pos_ = end_ = 0;
  } else if (storage_ == nullptr) {
    pos_ = 0;
    end_ = memory_.size();
  }
}

void TextReader::close() {
  pos_ = end_ = 0;
  if (storage_ == nullptr) memory_.clear();
  if (fd_ < 0) return;
  // Given up before the call that may fail, so that the destructor does not close the descriptor
  // twice.
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0) throwSystemStop(errno, false, name_, places_.at(kCloseStep));
}

TextWriter::TextWriter(std::string path, FilePlaces places)
    : name_(std::move(path)), places_(places) {
  if (name_.find('\0') != std::string::npos) throwBadNameStop(name_, places_.at(kCreateStep));
  fd_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) throwSystemStop(errno, true, name_, places_.at(kCreateStep), name_);
  buffer_ = std::make_unique_for_overwrite<char[]>(kCapacity);
  capacity_ = kCapacity;
}

TextWriter::TextWriter(int fd, std::string name, FilePlaces places)
    : name_(std::move(name)), places_(places), fd_(fd) {
  buffer_ = std::make_unique_for_overwrite<char[]>(kCapacity);
  capacity_ = kCapacity;
}

TextWriter::TextWriter(std::string* out, std::string name)
    : name_(std::move(name)), memory_(out) {}

TextWriter::~TextWriter() {
  // Writes nothing: bytes still in the buffer reach the file only through flush() or close().
  if (fd_ >= 0) ::close(fd_);
}

void TextWriter::writeSlow(std::string_view bytes) {
  if (memory_ != nullptr) {
    memory_->append(bytes);
    return;
  }
  // The older bytes must go out first, or a large block written directly would overtake them.
  flush();
  if (bytes.size() >= capacity_) {
    writeAll(bytes.data(), bytes.size());  // a block larger than the buffer goes out directly
    return;
  }
  std::memcpy(buffer_.get(), bytes.data(), bytes.size());
  used_ = bytes.size();
}

void TextWriter::flush() {
  // Set to 0 before writing, so that after a failure a later flush does not write the same bytes
  // again.
  const std::size_t pending = std::exchange(used_, 0);
  writeAll(buffer_.get(), pending);
}

void TextWriter::writeAll(const char* bytes, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    // May take only part of the bytes; the loop goes on with the rest.
    const ssize_t put = ::write(fd_, bytes + done, size - done);
    if (put > 0) {
      done += static_cast<std::size_t>(put);
    } else if (put == 0 || errno != EINTR) {
      // A write that takes nothing is a full disk, as the simulator's users know it.
      throwSystemStop(put == 0 ? ENOSPC : errno, true, name_, places_.at(kWriteStep));
    }
  }
}

void TextWriter::close() {
  // Also the way out for a writer into a string, which has no descriptor and nothing to flush.
  if (fd_ < 0) return;
  flush();
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0) throwSystemStop(errno, true, name_, places_.at(kCloseStep));
}

}  // namespace trakmer

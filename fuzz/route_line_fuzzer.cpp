// Reads arbitrary bytes as route lines to the end of their data. Every line has
// 1 to 40 fields of plain characters, only the last of which may be empty;
// written back and read again it gives the same fields plus the one empty
// field of the writer's trailing tab. The same bytes read from a real file,
// placed across the reader's 64 KiB buffer boundary, give the same lines.
// The file read scans 64 KiB of filler, so it runs for one in 16
// inputs, chosen by a hash of the input so that every run repeats. For
// another one in 16, the bytes wait in a FIFO, which is refused at once and
// without a byte read; so is a device that never ends.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "files/text_file.h"
#include "fuzz/fuzz_input.h"
#include "routeline/route_line.h"

namespace trakmer {
namespace {

using Fields = std::vector<std::string>;

Fields fieldsOf(const RouteLine& line) {
  Fields fields;
  const int count = fieldCount(line);
  for (int k = 1; k <= count; ++k) fields.push_back(line.field(k).str());
  return fields;
}

void checkFields(const Fields& fields) {
  require(!fields.empty() && fields.size() <= kMaxFields, "1 to 40 fields");
  for (std::size_t k = 0; k < fields.size(); ++k) {
    require(fields[k].size() <= 15, "a field of at most 15 characters");
    require(!fields[k].empty() || k + 1 == fields.size(), "an empty field only at the end");
    for (char c : fields[k])
      require(c != ' ' && c != '\t' && c != '@' && c != '\r' && c != 26,
              "no separator, end marker, CR or Ctrl-Z in a field");
  }
}

// Writes `line` and reads the written text back.
void checkRoundTrip(const RouteLine& line, const Fields& fields) {
  std::string written;
  TextWriter writer(&written);
  writeRouteLine(line, writer);
  require(written.size() >= 2 && written.size() <= kMaxLineLength + 2, "at most 255 characters");
  require(written.find('\r') == written.size() - 2 && written.back() == '\n',
          "one CR LF at the end");

  std::size_t textSize = 0;
  for (const std::string& field : fields) textSize += field.size() + 1;
  // The trailing tab reads as one more, empty field, unless the line already
  // ends in one, has no room for it, or the tab was cut at 255 characters.
  Fields expected = fields;
  if (!fields.back().empty() && fields.size() < kMaxFields && textSize <= kMaxLineLength)
    expected.push_back("");

  TextReader reader = TextReader::fromString(written);
  RouteLine again;
  readRouteLine(again, reader);
  require(fieldsOf(again) == expected, "the written line reads back to its fields");
  require(reader.atEnd(), "the written line is one line");
}

// Every line of `reader` to the end of its data. Each read that does not end
// the data consumes a byte, so there are at most `size` + 1 lines.
std::vector<Fields> readAll(TextReader& reader, std::size_t size) {
  std::vector<Fields> lines;
  RouteLine line;
  while (!reader.atEnd()) {
    require(lines.size() <= size, "every line read consumes data");
    readRouteLine(line, reader);
    lines.push_back(fieldsOf(line));
  }
  readRouteLine(line, reader);
  require(fieldsOf(line) == Fields{""}, "reading at the end gives one empty field");
  return lines;
}

std::uint32_t hashOf(std::string_view data) {
  std::uint32_t hash = 2166136261u;
  for (char c : data) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash;
}

// The lines of `data` read through a real file: a filler line first, so that
// the data begins within 15 bytes of the end of the reader's first 64 KiB
// block, or the filler's own CR is the block's last byte.
std::vector<Fields> readThroughFile(std::string_view data, std::uint32_t hash) {
  static const int fd = memfd_create("route_line_fuzzer", 0);
  require(fd >= 0, "memfd_create");
  const std::size_t offset = 64 * 1024 + 1 - hash % 16;
  std::string bytes(offset - 2, 'f');
  bytes += "\r\n";
  bytes += data;
  require(ftruncate(fd, 0) == 0 &&
              pwrite(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()),
          "writing the file");
  TextReader reader("/proc/self/fd/" + std::to_string(fd), FilePlaces{});
  RouteLine filler;
  readRouteLine(filler, reader);
  require(fieldsOf(filler) == Fields{std::string(15, 'f')}, "the filler line");
  return readAll(reader, data.size());
}

// True when opening `path` as a file of the pack stops at once with code 5.
bool refusedAsPackFile(const std::string& path) {
  try {
    TextReader file(path, FilePlaces{});
  } catch (const RunTimeStop& stop) {
    return stop.code == kAccessDenied;
  }
  return false;
}

// A FIFO in a directory of its own, removed when the fuzzer ends.
struct Fifo {
  std::string directory;
  std::string path;
  Fifo() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/route_line_fuzzer-XXXXXX";
    require(mkdtemp(pattern.data()) != nullptr, "mkdtemp");
    directory = pattern;
    path = directory + "/fifo";
    require(mkfifo(path.c_str(), 0600) == 0, "mkfifo");
  }
  ~Fifo() {
    unlink(path.c_str());
    rmdir(directory.c_str());
  }
};

// True when a FIFO that holds `data` is refused as a file of the pack, and
// all of `data` is still in it afterwards.
bool fifoRefusedUnread(std::string_view data) {
  static const Fifo fifo;
  // Open for writing and reading, so that the data waits in the FIFO.
  const int fd = open(fifo.path.c_str(), O_RDWR | O_NONBLOCK);
  require(fd >= 0 && write(fd, data.data(), data.size()) == static_cast<ssize_t>(data.size()),
          "writing the FIFO");
  const bool refused = refusedAsPackFile(fifo.path);
  std::string left(data.size() + 1, '\0');
  const ssize_t got = data.empty() ? 0 : read(fd, left.data(), left.size());
  close(fd);
  return refused && got == static_cast<ssize_t>(data.size());
}

}  // namespace
}  // namespace trakmer

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace trakmer;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TextReader reader = TextReader::fromString(std::string(bytes));
  const std::vector<Fields> lines = readAll(reader, size);
  for (const Fields& fields : lines) checkFields(fields);

  TextReader again = TextReader::fromString(std::string(bytes));
  RouteLine line;
  for (const Fields& fields : lines) {
    readRouteLine(line, again);
    checkRoundTrip(line, fields);
  }
  const std::uint32_t hash = hashOf(bytes);
  if (hash / 16 % 16 == 0)
    require(readThroughFile(bytes, hash) == lines, "a file reads as the same bytes in memory");
  // A FIFO holds 64 KiB before a writer waits; longer inputs pass it by.
  if (hash / 256 % 16 == 0 && size <= 60000) {
    require(fifoRefusedUnread(bytes), "a FIFO is refused as a file of the pack, unread");
    require(refusedAsPackFile("/dev/zero"), "a device is refused as a file of the pack");
  }
  return 0;
}

/*
 * Writes console text with a flush after each call, so that a failure turns into a RunTimeStop at
 * once, and writes messages as escaped single lines. Of the two stream buffers, one swallows its
 * text; the other collects it in room_ until a flush or a full buffer calls passOn, which also
 * keeps platform::outputMidLine up to date.
 */
#include "console/console.h"

#include "messages/translation.h"

namespace trakmer {

void consoleWrite(std::ostream& out, std::string_view text, StopPlace place) {
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.flush();
  if (!out) throw RunTimeStop{kDiskWriteError, place, tr("standard output: write failed")};
}

void consoleWriteLine(std::ostream& out, std::string_view text, StopPlace place) {
  // A failure here stays in the stream's state, so the check in consoleWrite catches it too.
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  consoleWrite(out, kConsoleLineEnd, place);
}

int SilentBuffer::overflow(int c) {
  setp(room_, room_ + sizeof room_);
  // The character is dropped, and not_eof keeps the answer from reading as a failure even when c
  // is eof.
  return traits_type::not_eof(c);
}

std::streamsize SilentBuffer::xsputn(const char*, std::streamsize size) { return size; }

TrackedOutput::TrackedOutput(std::streambuf& next) : next_(next) {
  setp(room_, room_ + sizeof room_);
}

TrackedOutput::~TrackedOutput() { passOn(); }

bool TrackedOutput::passOn() {
  const std::streamsize size = pptr() - pbase();
  const bool midLine = size > 0 ? pptr()[-1] != '\n' : midLine_;
  // While the bytes go out, an interrupt cannot tell how far they got: a line
  // end too many is better than a seed line at the end of a question.
  platform::outputMidLine(midLine_ || midLine);
  bool passed = size == 0 || next_.sputn(pbase(), size) == size;
  // pubsync stands first so that next_ is flushed even after a short write.
  passed = next_.pubsync() == 0 && passed;
  if (passed) midLine_ = midLine;
  platform::outputMidLine(midLine_);
  setp(room_, room_ + sizeof room_);
  return passed;
}

int TrackedOutput::overflow(int c) {
  if (!passOn()) return traits_type::eof();
  // passOn has emptied the buffer, so c has room; an eof asks for the flush alone and is not
  // stored.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int TrackedOutput::sync() { return passOn() ? 0 : -1; }

std::string escapeControls(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    // Unsigned, so that bytes from 0x80 up do not compare as negative and pass unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 0x20 && byte != 0x7F) || c == '\t') {
      shown += c;
    } else if (c == '\0') {
      shown += "\\0";
    } else if (c == '\n') {
      shown += "\\n";
    } else if (c == '\r') {
      shown += "\\r";
    } else {
      constexpr char kHex[] = "0123456789ABCDEF";
      // Two digits, high half first: byte 27 gives 1 and 11, shown as \x1B.
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0xF];
    }
  }
  return shown;
}

void writeDiagnostic(std::ostream& err, std::string_view text) {
  err << "trakmer: " << escapeControls(text) << kConsoleLineEnd << std::flush;
}

}  // namespace trakmer

/*
 * Words the closing message of a run, breaks text to a console width and turns a dropped name into
 * a command line. The closing message and the stream buffer break lines with the same routine,
 * which keeps no state. The buffer gathers characters until a newline sends them out broken or a
 * flush sends them out as they are; a flag carries from the flush to the next newline that the
 * line has already begun on screen.
 */
#include "app/own_window.h"

#include "app/check_command.h"
#include "console/console.h"
#include "messages/translation.h"
#include "pack/catalogue.h"
#include "platform/letter_case.h"
#include "platform/platform.h"

namespace trakmer {

namespace {

// What the line says before that Enter closes the window.
std::string endingText(const RunEnding& ending) {
  // Errors found are a result of the check, not a failed run; a check with another nonzero code
  // falls through to the error line.
  if (ending.answer == CommandAnswer::check &&
      (ending.code == 0 || ending.code == kCheckFoundErrors))
    return ending.code == 0 ? tr("Pack checked: no errors.")
                            : tr("Pack checked: the errors are told above.");
  if (ending.code != 0) return tr("Error (code %d).", ending.code);
  if (ending.written.empty()) return tr("Done.");
  return ending.answer == CommandAnswer::plot      ? tr("Picture written to %s.", ending.written)
         : ending.answer == CommandAnswer::gallery ? tr("Gallery written to %s.", ending.written)
         : ending.answer == CommandAnswer::copy    ? tr("Copy written to %s.", ending.written)
                                                   : tr("Route written to %s.", ending.written);
}

}  // namespace

std::string ownWindowLastLine(const RunEnding& ending, std::size_t width) {
  return wrapped(endingText(ending) + " " + tr("Press Enter to close the window."), width) +
         std::string(kConsoleLineEnd);
}

std::string wrapped(std::string_view line, std::size_t width) {
  std::string text;
  // Lines one shorter than the window: a full one would take the line end for a second one.
  while (width > 1 && line.size() >= width) {
    // A blank at index width - 1 still leaves a short enough line: at width 8, "aaa bbb ccc" is
    // cut at 7.
    std::size_t cut = line.rfind(' ', width - 1);
    // A word as long as the window stands alone on its line.
    if (cut == std::string_view::npos || cut == 0) cut = line.find(' ', 1);
    if (cut == std::string_view::npos) break;
    text.append(line.substr(0, cut)).append(kConsoleLineEnd);
    // The blank goes too, so each round shortens the line and the loop ends.
    line.remove_prefix(cut + 1);
  }
  return text.append(line);
}

bool isDraggedFile(const std::vector<std::string>& arguments) {
  if (arguments.size() != 1 || arguments[0].empty() || arguments[0][0] == '-') return false;
  platform::FileIdentity identity;
  return platform::identifyFile(arguments[0], identity);
}

std::vector<std::string> argumentsForDragged(const std::string& name) {
  if (!platform::isRegularFile(name)) return {"--check", "-C", name};
  const std::size_t at = platform::lastNamePartAt(name);
  // A bare name gives 0, and its folder is the current one; otherwise the folder part keeps its
  // separator.
  if (sameIgnoringCase(std::string_view(name).substr(at), kCatalogueName))
    return {"--check", "-C", at == 0 ? "." : name.substr(0, at)};
  return {"--plot", name};
}

WrappedLines::int_type WrappedLines::overflow(int_type c) {
  if (!traits_type::eq_int_type(c, traits_type::eof())) put(traits_type::to_char_type(c));
  return traits_type::not_eof(c);
}

std::streamsize WrappedLines::xsputn(const char* text, std::streamsize size) {
  for (std::streamsize i = 0; i < size; ++i) put(text[i]);
  return size;
}

int WrappedLines::sync() {
  // With nothing gathered passed_ stays as it was, so a second flush in mid-line does not forget
  // the first.
  if (!line_.empty()) {
    target_->sputn(line_.data(), static_cast<std::streamsize>(line_.size()));
    // After a carriage return what follows starts a line of its own.
    passed_ = line_.back() != '\r';
    line_.clear();
  }
  return target_->pubsync();
}

void WrappedLines::put(char c) {
  if (c != '\n') {
    line_ += c;
    return;
  }
  // The carriage return is taken off so that it does not count towards the width, then put back.
  const bool carriageReturn = !line_.empty() && line_.back() == '\r';
  if (carriageReturn) line_.pop_back();
  const std::string text =
      (passed_ ? line_ : wrapped(line_, width_)) + (carriageReturn ? "\r\n" : "\n");
  target_->sputn(text.data(), static_cast<std::streamsize>(text.size()));
  line_.clear();
  passed_ = false;
}

}  // namespace trakmer

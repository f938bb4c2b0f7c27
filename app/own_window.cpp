#include "app/own_window.h"

#include <string_view>

#include "messages/translation.h"
#include "platform/platform.h"
#include "routeline/console.h"

namespace trakmer {

namespace {

constexpr std::string_view kPrefix = "trakmer: ";

}  // namespace

std::string ownWindowLastLine(const RunEnding& ending) {
  std::string line;
  if (ending.code != 0) {
    line = ending.lastDiagnostic.empty()
               ? tr("Error (code %d).", ending.code)
               : tr("Error (code %d): %s.", ending.code, ending.lastDiagnostic);
  } else if (!ending.written.empty()) {
    line = ending.answer == CommandAnswer::plot      ? tr("Picture written to %s.", ending.written)
           : ending.answer == CommandAnswer::gallery ? tr("Gallery written to %s.", ending.written)
                                                     : tr("Route written to %s.", ending.written);
  } else {
    line = tr("Done.");
  }
  return line + " " + tr("Press Enter to close the window.") + std::string(kConsoleLineEnd);
}

bool isDraggedFile(const std::vector<std::string>& arguments) {
  if (arguments.size() != 1 || arguments[0].empty() || arguments[0][0] == '-') return false;
  platform::FileIdentity identity;
  return platform::identifyFile(arguments[0], identity);
}

std::string draggedFileMessage(const std::string& name) {
  return tr(
      "%s: trakmer opens no file dragged onto it. Put trakmer.exe into the pack's folder "
      "(with moduly.dat, the modules and dzwieki.dat) and start it there; it asks for the "
      "route's length, the train and the file's name. Options: trakmer /? in a Command "
      "Prompt",
      name);
}

std::string ErrorsKept::lastLine() const {
  std::string_view line = lastLine_;
  if (line.starts_with(kPrefix)) line.remove_prefix(kPrefix.size());
  return std::string(line);
}

ErrorsKept::int_type ErrorsKept::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  keep(traits_type::to_char_type(c));
  return target_->sputc(traits_type::to_char_type(c));
}

std::streamsize ErrorsKept::xsputn(const char* text, std::streamsize size) {
  for (std::streamsize i = 0; i < size; ++i) keep(text[i]);
  return target_->sputn(text, size);
}

void ErrorsKept::keep(char c) {
  if (c == '\n') {
    lastLine_ = std::move(line_);
    line_.clear();
  } else if (c != '\r') {
    line_ += c;
  }
}

}  // namespace trakmer

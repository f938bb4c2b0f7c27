#include "app/own_window.h"

#include <string_view>

#include "platform/platform.h"
#include "routeline/console.h"

namespace trakmer {

namespace {

constexpr std::string_view kPrefix = "trakmer: ";
constexpr std::string_view kCloseWith = " Nacisnij Enter, aby zamknac okno.";

}  // namespace

std::string ownWindowLastLine(const RunEnding& ending) {
  std::string line;
  if (ending.code != 0) {
    line = "Blad (kod " + std::to_string(ending.code) + ")";
    line += ending.lastDiagnostic.empty() ? "." : ": " + ending.lastDiagnostic + ".";
  } else if (!ending.written.empty()) {
    line = ending.answer == CommandAnswer::plot      ? "Wykres zapisany w pliku "
           : ending.answer == CommandAnswer::gallery ? "Galeria zapisana w pliku "
           : ending.answer == CommandAnswer::copy    ? "Kopia zapisana w pliku "
                                                     : "Trasa zapisana w pliku ";
    line += platform::textForConsole(ending.written) + ".";
  } else {
    line = "Gotowe.";
  }
  return line + std::string(kCloseWith) + std::string(kConsoleLineEnd);
}

bool isDraggedFile(const std::vector<std::string>& arguments) {
  if (arguments.size() != 1 || arguments[0].empty() || arguments[0][0] == '-') return false;
  platform::FileIdentity identity;
  return platform::identifyFile(arguments[0], identity);
}

std::string draggedFileMessage(const std::string& name) {
  return name +
         ": trakmer nie otwiera przeciagnietych plikow. Wloz trakmer.exe do folderu pakietu "
         "(z moduly.dat, modulami i dzwieki.dat) i uruchom go tam; zapyta o dlugosc trasy, "
         "pociag i nazwe pliku. Opcje: trakmer /? w wierszu polecen";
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

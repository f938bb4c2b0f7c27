#ifndef TRAKMER_DRIVER_CONSOLE_INPUT_H_
#define TRAKMER_DRIVER_CONSOLE_INPUT_H_

#include <cstddef>
#include <istream>
#include <string>

namespace trakmer {

// The answers typed on the console. A line ends at LF, CR LF or CR: a terminal
// sends LF, answers piped from a DOS text file end with CR LF.
class ConsoleInput {
 public:
  static constexpr int kEnd = std::char_traits<char>::eof();

  explicit ConsoleInput(std::istream& in) : in_(in) {}

  // The next character, every line end given as '\n'; kEnd at the end of input.
  int get();
  // Discards the rest of the current line.
  void skipLine();
  // Reads the rest of the current line, keeping its first `max` characters.
  std::string readLine(std::size_t max);

 private:
  std::istream& in_;
  // A CR ended the last line: an LF that follows belongs to it. Kept rather than
  // peeked, so that a CR never makes the program wait for one more character.
  bool afterCR_ = false;
};

}  // namespace trakmer

#endif  // TRAKMER_DRIVER_CONSOLE_INPUT_H_

#ifndef TRAKMER_TESTING_RUN_PROGRAM_H_
#define TRAKMER_TESTING_RUN_PROGRAM_H_

#include <sstream>
#include <string>
#include <vector>

#include "testing/scratch_dir.h"

namespace trakmer {

// What one run of a program printed and returned.
struct ProgramRun {
  int exitCode = -1;  // -1 when it did not exit normally
  std::string out;
  std::string err;
};

// Runs `program` with `arguments` in the directory `dir` with `input` as its
// standard input.
ProgramRun runProgram(const std::string& program, const std::string& dir, const std::string& input,
                      const std::vector<std::string>& arguments = {});

// Runs `program` with `arguments` in the directory `dir` with standard input closed.
ProgramRun runProgramWithoutInput(const std::string& program, const std::string& dir,
                                  const std::vector<std::string>& arguments = {});

// The words of `command`, a command line of the program as its reports give
// it (words without quotes), after the program's name.
inline std::vector<std::string> argumentsOf(const std::string& command) {
  std::istringstream words(command);
  std::vector<std::string> arguments;
  for (std::string word; words >> word;) arguments.push_back(word);
  if (!arguments.empty()) arguments.erase(arguments.begin());
  return arguments;
}

// What the program writes before the route: its banner, then the three
// questions of the dialog as they show when each is answered at once.
inline const std::string kBanner =
    "Trakmer 1.91\r\n"
    "Losowy generator tras dla symulatora jazdy pociagiem (c) zespol Trakmer\r\n";
inline const std::string kQuestions =
    "Jak dluga trase mam wygenerowac? (podaj ilosc kilometrow)  "
    "Czy chcesz prowadzic pociag osobowy czy pospieszny? (o/p)  "
    "Pod jaka nazwa zapisac wygenerowany plik? (domyslnie: trasa.dat) \r\n";

}  // namespace trakmer

#endif  // TRAKMER_TESTING_RUN_PROGRAM_H_

/*
 * Runs a program through files and hands back what it printed as strings. Both public functions go
 * through one helper, where a null input pointer means closed standard input.
 */
#include "testing/run_program.h"

#include "testing/process.h"

namespace trakmer {

namespace {

// Runs `program` in `dir`, its standard input from `input` or closed when there is none.
ProgramRun run(const std::string& program, const std::string& dir, const std::string* input,
               const std::vector<std::string>& arguments) {
  // Kept apart from `dir`, so the stream files never show among the entries a test compares; they
  // vanish on return, hence the reads before it.
  ScratchDir io;
  if (input != nullptr) io.put("in", *input);
  // Empty input text still makes a file, so the program meets end of file at once instead of a
  // closed stream.
  const platform::ProcessFiles files{input != nullptr ? io.file("in") : "", io.file("out"),
                                     io.file("err")};
  ProgramRun result;
  result.exitCode = platform::runProcess(program, arguments, dir, files);
  result.out = io.get("out");
  result.err = io.get("err");
  return result;
}

}  // namespace

ProgramRun runProgram(const std::string& program, const std::string& dir, const std::string& input,
                      const std::vector<std::string>& arguments) {
  return run(program, dir, &input, arguments);
}

ProgramRun runProgramWithoutInput(const std::string& program, const std::string& dir,
                                  const std::vector<std::string>& arguments) {
  return run(program, dir, nullptr, arguments);
}

}  // namespace trakmer

#ifndef TRAKMER_APP_RUN_PROGRAM_H_
#define TRAKMER_APP_RUN_PROGRAM_H_

#include <string>

namespace trakmer {

// What one run of a program printed and returned.
struct ProgramRun {
  int exitCode = -1;  // -1 when it did not exit normally
  std::string out;
  std::string err;
};

// Runs `program` in the directory `dir` with `input` as its standard input.
ProgramRun runProgram(const std::string& program, const std::string& dir,
                      const std::string& input);

// A temporary directory that is removed with everything in it.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void put(const std::string& name, const std::string& bytes) const;
  std::string get(const std::string& name) const;
  bool has(const std::string& name) const;
  // The names of the entries, sorted.
  std::string listing() const;

 private:
  std::string path_;
};

}  // namespace trakmer

#endif  // TRAKMER_APP_RUN_PROGRAM_H_

#ifndef TRAKMER_TESTING_SCRATCH_DIR_H_
#define TRAKMER_TESTING_SCRATCH_DIR_H_

#include <string>

namespace trakmer {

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
  // True when the system finds a name here whatever its letter case, as
  // Windows does; it then keeps no two names that differ only in case.
  bool ignoresLetterCase() const;

 private:
  std::string path_;
};

}  // namespace trakmer

#endif  // TRAKMER_TESTING_SCRATCH_DIR_H_

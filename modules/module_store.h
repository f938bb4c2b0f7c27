#ifndef TRAKMER_MODULES_MODULE_STORE_H_
#define TRAKMER_MODULES_MODULE_STORE_H_

#include <cstddef>
#include <functional>
#include <map>
#include <string>

#include "files/text_file.h"

namespace trakmer {

// The modules that a run has read, kept in memory so that a module taken
// again is not opened and read again: a route takes each module of a small
// pack many times, and the dry runs of the check take the same modules run
// after run. Bounded: once it holds its capacity, further modules are read
// from their files every time, and a module larger than a reader's buffer
// (64 KiB) is never kept.
class ModuleStore {
 public:
  // What a run keeps: with the rest of a route's memory (about 4.5 MB) it
  // stays well under 8 MB.
  static constexpr std::size_t kCapacity = 1024 * 1024;

  explicit ModuleStore(std::size_t capacity = kCapacity) : capacity_(capacity) {}

  // The module file `name` open at its first line: as kept when the store
  // holds it, else opened as TextReader(name, places) opens it, and kept when
  // it fits. A module that cannot be opened stops the run, every time it is
  // taken.
  TextReader open(const std::string& name, FilePlaces places);

  // The bytes of the modules held.
  std::size_t heldBytes() const { return held_; }

 private:
  std::size_t capacity_;
  std::size_t held_ = 0;
  std::map<std::string, TextReader, std::less<>> kept_;  // by the name asked for
};

}  // namespace trakmer

#endif  // TRAKMER_MODULES_MODULE_STORE_H_

/*
 * Reopens a module kept under its name, else opens its file and keeps it if it fits.
 */
#include "modules/module_store.h"

namespace trakmer {

TextReader ModuleStore::open(const std::string& name, FilePlaces places) {
  if (const auto kept = kept_.find(name); kept != kept_.end()) return kept->second.reopen();
  TextReader module(name, places);
  // Testing held_ first keeps the unsigned difference above zero.
  if (held_ < capacity_ && module.holdInMemory(capacity_ - held_)) {
    held_ += module.heldText().size();
    kept_.emplace(name, module.reopen());
  }
  return module;
}

}  // namespace trakmer

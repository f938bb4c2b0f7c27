#ifndef TRAKMER_DRIVER_LEFT_OUT_MODULES_H_
#define TRAKMER_DRIVER_LEFT_OUT_MODULES_H_

#include <optional>
#include <string>
#include <vector>

#include "pack/catalogue.h"

namespace trakmer {

// Modules that a run never takes (--without), for a driver who does not want
// one: the catalogue's lists are used as if their entries were not there.

// Why modules cannot be left out of the catalogue.
struct LeaveOutProblem {
  std::string name;     // the first name that no list holds; empty for an emptied list
  std::string meant;    // the entries that `name` may have been meant for, listed; may be empty
  int emptiedList = 0;  // the number (1 to 8) of a list that a route needs and that is left empty
};

// Leaves every entry named in `names` out of the lists of `catalogue`, as if
// the catalogue did not hold it: the entries after it move up and the list's
// count goes down. A name is taken as the generator stores an entry, cut to
// 12 characters. Returns the problem when a name is in no list, or when a
// list that a route needs had entries and has none left; `catalogue` is then
// of no use.
std::optional<LeaveOutProblem> leaveOutModules(ModuleCatalogue& catalogue,
                                               const std::vector<std::string>& names);

// The problem in the program's words, without what the run then does:
// "--without: there is no module X in moduly.dat (did you mean: x.dat?)".
std::string leaveOutMessage(const LeaveOutProblem& problem);

// The entries that `names` leave out, as the catalogue holds them (cut to 12
// characters), each once, in the order given.
std::vector<std::string> leftOutEntries(const std::vector<std::string>& names);

}  // namespace trakmer

#endif  // TRAKMER_DRIVER_LEFT_OUT_MODULES_H_

#ifndef TRAKMER_APP_CHECK_COMMAND_H_
#define TRAKMER_APP_CHECK_COMMAND_H_

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace trakmer {

// Exit code of a check that found errors.
inline constexpr int kCheckFoundErrors = 1;

// What trakmer --check is asked to do.
struct PackCheckRequest {
  int runs = 0;                             // --runs: dry runs for each seed from 1 to this
  std::optional<std::uint32_t> kilometres;  // --length: the one length of the dry runs
  std::string directory;                    // -C as given, entered already; empty for none
  std::ostream* progress = nullptr;  // where the dry runs show their progress: a terminal, or none
  std::vector<std::string> withoutModules;  // --without: entries that the dry runs never take
};

// trakmer --check in the current directory: the findings about the pack in
// the compilers' form on `out`, each file named as it is reached from where
// the user stands (in request.directory), then, for request.runs > 0, as many
// dry runs for each seed from 1 to that, both kinds of train and the lengths
// 1, 10, 100 and 1000 km (or request.kilometres alone): every stop with the
// command line that repeats it, and the catalogue entries that no run took;
// while they run, their progress on request.progress.
// Ends with a line that counts the files read, the errors and the warnings.
// Returns 0, or kCheckFoundErrors. Writes no file.
int runPackCheck(const PackCheckRequest& request, std::ostream& out);

}  // namespace trakmer

#endif  // TRAKMER_APP_CHECK_COMMAND_H_

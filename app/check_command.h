#ifndef TRAKMER_APP_CHECK_COMMAND_H_
#define TRAKMER_APP_CHECK_COMMAND_H_

#include <cstdint>
#include <optional>
#include <ostream>

namespace trakmer {

// Exit code of a check that found errors.
inline constexpr int kCheckFoundErrors = 1;

// trakmer --check in the current directory: the findings about the pack in
// the compilers' form on `out`, then, for `runs` > 0, as many dry runs for
// each seed from 1 to `runs`, both kinds of train and the lengths 1, 10, 100
// and 1000 km (or `kilometres` alone): every stop with the command line that
// repeats it, and the catalogue entries that no run took. Ends with a line
// that counts the files read, the errors and the warnings. Returns 0, or
// kCheckFoundErrors. Writes no file.
int runPackCheck(int runs, std::optional<std::uint32_t> kilometres, std::ostream& out);

}  // namespace trakmer

#endif  // TRAKMER_APP_CHECK_COMMAND_H_

#ifndef TRAKMER_CONSOLE_REFUSAL_H_
#define TRAKMER_CONSOLE_REFUSAL_H_

// How a job says no: a run, a picture, a copy or a gallery that ends with a
// message of its own before it does its work, so that nothing is replaced.

#include <optional>
#include <ostream>
#include <string>

namespace trakmer {

// The exit code of a job that refused.
inline constexpr int kRefused = 1;

// Why a job will not do what it was asked: the message for standard error
// (without the program's prefix) and the exit code.
struct Refusal {
  std::string message;
  int code = kRefused;
};

// The answer of a look before a job: a refusal, or none when it may go on.
using Refused = std::optional<Refusal>;

// Writes the refusal's message on `err` as the program's messages are
// written, and returns its exit code.
int refuse(std::ostream& err, const Refusal& refusal);

}  // namespace trakmer

#endif  // TRAKMER_CONSOLE_REFUSAL_H_

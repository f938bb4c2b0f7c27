#ifndef TRAKMER_CONSOLE_RUN_TIME_STOP_H_
#define TRAKMER_CONSOLE_RUN_TIME_STOP_H_

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "platform/stop_codes.h"

namespace trakmer {

// Where a failed operation sits in the program: one code for the subsystem that
// owns the call site and one for the operation there. Shown in hex in the stop
// message so that a report points at the failing step.
struct StopPlace {
  std::uint16_t unit = 0;
  std::uint16_t operation = 0;
};

// Subsystem codes of StopPlace::unit.
inline constexpr std::uint16_t kDriverUnit = 0x0001;
inline constexpr std::uint16_t kModulesUnit = 0x0003;
inline constexpr std::uint16_t kSoundUnit = 0x0005;
// The picture: 0006:01xx the route file read, 0006:02xx the picture or CSV
// written, 0006:0301 standard output.
inline constexpr std::uint16_t kPlotUnit = 0x0006;
// The pack check: 0007:0301 its findings written.
inline constexpr std::uint16_t kCheckUnit = 0x0007;

// The one fatal error of the program: a failed file or console operation, or a
// value that cannot be converted. Thrown where the operation fails and caught
// once in main, which prints the stop message and exits with `code`. what() is
// a line for standard error naming what failed and why, without prefix.
struct RunTimeStop : std::runtime_error {
  RunTimeStop(int stopCode, StopPlace stopPlace, const std::string& detail)
      : std::runtime_error(detail), code(stopCode), place(stopPlace) {}

  int code = 0;
  StopPlace place;
};

// "Runtime error NNN at UUUU:OOOO." followed by CR LF: the message on standard
// output for a stop.
std::string stopMessage(const RunTimeStop& stop);

// Throws the stop kPathNotFound for a file name that no file can have (one with
// a NUL byte): the system would otherwise open the name cut at the NUL.
[[noreturn]] void throwBadNameStop(std::string_view name, StopPlace place);

// Throws the stop for the system's failure `error` on `what` (a file name, or
// "standard output" and the like) at `place`: "what: reason".
[[noreturn]] void throwSystemStop(const platform::SystemError& error, std::string_view what,
                                  StopPlace place);

}  // namespace trakmer

#endif  // TRAKMER_CONSOLE_RUN_TIME_STOP_H_

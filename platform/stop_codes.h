#ifndef TRAKMER_PLATFORM_STOP_CODES_H_
#define TRAKMER_PLATFORM_STOP_CODES_H_

// The codes of the run-time stops that users meet, which are also the run's
// exit code then: named here once, for the system layers that tell a failure's
// code and for the program that stops with it. Any other failure of the
// system keeps the system's own number.

namespace trakmer {

// A failed file operation.
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;  // no such directory, or a name no file can have
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kDiskReadError = 100;
inline constexpr int kDiskWriteError = 101;  // a failed write, or a full disk

// A value of a module that cannot be converted.
inline constexpr int kInvalidNumber = 106;
inline constexpr int kSpeedOverflow = 207;

// A run that ends on a failure that is no file or console operation: memory
// ran out, or something the program did not foresee.
inline constexpr int kOutOfMemory = 203;
inline constexpr int kInternalError = 70;

}  // namespace trakmer

#endif  // TRAKMER_PLATFORM_STOP_CODES_H_

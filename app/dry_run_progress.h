#ifndef TRAKMER_APP_DRY_RUN_PROGRESS_H_
#define TRAKMER_APP_DRY_RUN_PROGRESS_H_

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "messages/translation.h"

namespace trakmer {

// The words of a progress line, as messages: of its counts (done, then all)
// and of the time left.
struct ProgressWords {
  std::string_view counts;  // "dry runs: %d of %d"
  std::string_view left;    // "%s left"
};

// The pack check's: "dry runs: 120 of 8000 (1%), 1 min 5 s left".
inline constexpr ProgressWords kDryRunWords{msg("dry runs: %d of %d"), msg("%s left")};

// The progress line of dry runs after `done` of `total` in `elapsed`, in
// `words`. The time left follows from the pace so far; none is told before
// the first run is done.
std::string progressText(int done, int total, std::chrono::steady_clock::duration elapsed,
                         const ProgressWords& words = kDryRunWords);

// Shows the progress of `total` dry runs on `out`, a terminal, as one line
// that is written over in place, a few times a second at most, and cleared
// at the end; with no `out`, shows nothing. What cannot be written is let go:
// the line only shows how far the check or the gallery is.
class DryRunProgress {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  DryRunProgress(std::ostream* out, int total, Clock now = std::chrono::steady_clock::now,
                 const ProgressWords& words = kDryRunWords);
  ~DryRunProgress();
  DryRunProgress(const DryRunProgress&) = delete;
  DryRunProgress& operator=(const DryRunProgress&) = delete;

  // Tells that `done` runs of all are done.
  void update(int done);

 private:
  void show(const std::string& text);

  std::ostream* out_;
  int total_;
  Clock now_;
  ProgressWords words_;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point shown_;
  std::size_t width_ = 0;  // of the line on the terminal, to be covered by the next one
};

}  // namespace trakmer

#endif  // TRAKMER_APP_DRY_RUN_PROGRESS_H_

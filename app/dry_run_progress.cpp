/*
 * Redraws one console line in place with the runs done and a guess at the time left. The
 * constructor draws it at zero, update refreshes it at a limited rate, and the destructor blanks
 * it. A null stream turns all of this off.
 */
#include "app/dry_run_progress.h"

#include <algorithm>
#include <utility>

#include "messages/translation.h"

namespace trakmer {

namespace {

// Often enough to see it move, seldom enough to cost nothing.
constexpr std::chrono::milliseconds kShowEvery{250};

// Seconds are dropped from an hour up: 3725 gives "1 h 2 min".
std::string durationText(std::chrono::seconds left) {
  const auto seconds = left.count();
  if (seconds < 60) return std::to_string(seconds) + " s";
  if (seconds < 3600)
    return std::to_string(seconds / 60) + " min " + std::to_string(seconds % 60) + " s";
  return std::to_string(seconds / 3600) + " h " + std::to_string(seconds % 3600 / 60) + " min";
}

}  // namespace

std::string progressText(int done, int total, std::chrono::steady_clock::duration elapsed,
                         const ProgressWords& words) {
  std::string text = tr(words.counts, done, total);
  // 100LL keeps the product from overflowing int.
  if (total > 0) text += " (" + std::to_string(100LL * done / total) + "%)";
  if (done == 0 || done >= total) return text;
  // Assumes an even pace: 10 of 40 done in 5 s leaves 15 s. The return above keeps done from being
  // zero here.
  const auto left = elapsed * (total - done) / done;
  return text + ", " + tr(words.left, durationText(std::chrono::ceil<std::chrono::seconds>(left)));
}

DryRunProgress::DryRunProgress(std::ostream* out, int total, Clock now, const ProgressWords& words)
    : out_(out), total_(total), now_(std::move(now)), words_(words) {
  if (out_ == nullptr) return;
  start_ = shown_ = now_();
  show(progressText(0, total_, {}, words_));
}

DryRunProgress::~DryRunProgress() {
  if (out_ == nullptr) return;
  // The line goes, so that what follows on the terminal starts on a clean line.
  *out_ << '\r' << std::string(width_, ' ') << '\r' << std::flush;
  out_->clear();
}

void DryRunProgress::update(int done) {
  if (out_ == nullptr) return;
  const auto now = now_();
  // The final count is shown however soon it comes.
  if (now - shown_ < kShowEvery && done < total_) return;
  shown_ = now;
  show(progressText(done, total_, now - start_, words_));
}

void DryRunProgress::show(const std::string& text) {
  *out_ << '\r' << text;
  // Spaces cover the tail of a longer earlier text.
  if (text.size() < width_) *out_ << std::string(width_ - text.size(), ' ');
  *out_ << std::flush;
  // A failed write must not leave the shared stream in an error state.
  out_->clear();
  width_ = std::max(width_, text.size());
}

}  // namespace trakmer

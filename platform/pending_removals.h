#ifndef TRAKMER_PLATFORM_PENDING_REMOVALS_H_
#define TRAKMER_PLATFORM_PENDING_REMOVALS_H_

// The temporary files that an interrupt must remove, shared by the interrupt
// handling of both systems. The handler may run at any moment (a signal on
// Linux, a thread of its own on Windows), so everything it reads is prepared
// when a file is registered, and a slot is taken or given back by one atomic
// store. Used only inside platform/.

#include <atomic>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "messages/translation.h"

namespace trakmer::platform {

// One temporary file on its way to replace a file, and the line that an
// interrupt writes for it. The texts are made while the slot is unused and
// only read while it is used, so a name of any length the system takes fits.
struct PendingRemoval {
  std::atomic<bool> used{false};
  std::string temporary;
  std::string message;
};
// Lock-free, so that a signal handler may read it.
static_assert(std::atomic<bool>::is_always_lock_free);

// Fills a free slot of `slots` for the temporary file `temporary` that is to
// replace `target`. Returns the slot, or -1 when every slot is taken.
// REQUIRES: interrupts are held, so that a handler on another thread never
// reads a slot's texts while they are made again.
template <std::size_t N>
int takeRemovalSlot(PendingRemoval (&slots)[N], const std::string& temporary,
                    const std::string& target) {
  for (std::size_t slot = 0; slot < N; ++slot) {
    PendingRemoval& pending = slots[slot];
    if (pending.used) continue;
    // Filled while the slot is unused, so that a handler never sees half a name.
    pending.temporary = temporary;
    pending.message = "trakmer: " + tr("interrupted; %s stays as it was", target) + "\r\n";
    pending.used = true;
    return static_cast<int>(slot);
  }
  return -1;
}

// The lines that an interrupt writes besides the name of a file being
// replaced: the line of an interrupt before anything was put in place, the
// note of what the run has put in place (on standard error, in place of that
// name) and the seed line (on standard output). Each is set while the handler
// cannot run (before it is installed, or while interrupts are held), so that
// it never sees half a line.
struct InterruptLines {
  char interrupted[256] = {};
  std::size_t interruptedSize = 0;
  char note[4096 + 128] = {};
  std::size_t noteSize = 0;
  std::string output;  // after the line end that it needs in the middle of a line
  // Standard output stands in the middle of a line (a question, stars): the
  // seed line then begins with a line end. Set at any moment.
  std::atomic<bool> outputMidLine{false};
};

// Stores `text` into `line` of `size` bytes; false when it does not fit.
template <std::size_t N>
bool storeLine(char (&line)[N], std::size_t& size, std::string_view text) {
  if (text.size() > N) return false;
  std::memcpy(line, text.data(), text.size());
  size = text.size();
  return true;
}

// The line that an interrupt writes before anything was put in place, in the
// language of the messages.
inline bool storeInterrupted(InterruptLines& lines) {
  return storeLine(lines.interrupted, lines.interruptedSize,
                   "trakmer: " + tr("interrupted") + "\r\n");
}

// The line that an interrupt writes once `note` says what the run has put in
// place: that the run was interrupted, and the note.
inline bool storeNote(InterruptLines& lines, std::string_view note) {
  return storeLine(lines.note, lines.noteSize, "trakmer: " + tr("interrupted; %s", note) + "\r\n");
}

// Gives the slot back; -1 and slots out of range are ignored.
template <std::size_t N>
void giveBackRemovalSlot(PendingRemoval (&slots)[N], int slot) {
  if (slot >= 0 && static_cast<std::size_t>(slot) < N) slots[slot].used = false;
}

// Calls `remove` with the name of every registered temporary file and returns
// the line for the interrupt: the note of `lines` when there is one, else that
// of the last such file, else its line of an interrupt before anything was put
// in place. Does nothing that a signal handler may not do.
template <std::size_t N, typename Remove>
std::string_view removePending(PendingRemoval (&slots)[N], const InterruptLines& lines,
                               Remove remove) {
  std::string_view message(lines.interrupted, lines.interruptedSize);
  for (const PendingRemoval& pending : slots) {
    if (!pending.used) continue;
    remove(pending.temporary.c_str());
    message = pending.message;
  }
  if (lines.noteSize > 0) return std::string_view(lines.note, lines.noteSize);
  return message;
}

// Stores the seed line `line` that an interrupt writes on standard output, of
// any length (it names the modules of --without).
inline void storeOutput(InterruptLines& lines, std::string_view line) {
  lines.output = line.empty() ? std::string() : "\r\n" + std::string(line);
}

// What an interrupt writes on standard output: the seed line, on a line of
// its own. Does nothing that a signal handler may not do.
inline std::string_view interruptOutput(const InterruptLines& lines) {
  const std::string_view output = lines.output;
  return output.empty() || lines.outputMidLine ? output : output.substr(2);
}

}  // namespace trakmer::platform

#endif  // TRAKMER_PLATFORM_PENDING_REMOVALS_H_

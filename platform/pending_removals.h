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
// interrupt writes for it.
struct PendingRemoval {
  std::atomic<bool> used{false};
  char temporary[4096] = {};
  char message[4096 + 64] = {};
  std::size_t messageSize = 0;
};
// Lock-free, so that a signal handler may read it.
static_assert(std::atomic<bool>::is_always_lock_free);

// Fills a free slot of `slots` for the temporary file `temporary` that is to
// replace `target`. Returns the slot, or -1 when every slot is taken or the
// names do not fit.
template <std::size_t N>
int takeRemovalSlot(PendingRemoval (&slots)[N], const std::string& temporary,
                    const std::string& target) {
  const std::string message = "trakmer: " + tr("interrupted; %s stays as it was", target) + "\r\n";
  for (std::size_t slot = 0; slot < N; ++slot) {
    PendingRemoval& pending = slots[slot];
    if (pending.used) continue;
    if (temporary.size() >= sizeof pending.temporary || message.size() > sizeof pending.message)
      return -1;
    // Filled while the slot is unused, so that a handler never sees half a name.
    std::memcpy(pending.temporary, temporary.c_str(), temporary.size() + 1);
    std::memcpy(pending.message, message.data(), message.size());
    pending.messageSize = message.size();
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
  char output[64] = {};
  std::size_t outputSize = 0;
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
    remove(pending.temporary);
    message = std::string_view(pending.message, pending.messageSize);
  }
  if (lines.noteSize > 0) return std::string_view(lines.note, lines.noteSize);
  return message;
}

}  // namespace trakmer::platform

#endif  // TRAKMER_PLATFORM_PENDING_REMOVALS_H_

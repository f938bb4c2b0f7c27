#include "files/replacement_file.h"

#include <memory>
#include <utility>

#include "messages/translation.h"

namespace trakmer {

namespace {

constexpr std::uint16_t kCreateStep = 1;
constexpr std::uint16_t kPutInPlaceStep = 4;
constexpr std::size_t kCopyChunk = 64 * 1024;

// Closes a file of the system when it goes out of scope.
struct ClosedAtEnd {
  platform::FileHandle file;
  ~ClosedAtEnd() {
    platform::SystemError ignored;
    if (file != platform::kNoFile) platform::closeFile(file, ignored);
  }
  // Closes it now; a failure counts.
  bool close(platform::SystemError& error) {
    return platform::closeFile(std::exchange(file, platform::kNoFile), error);
  }
};

// Makes `note` what an interrupt says from now on. REQUIRES: interrupts are held.
void noteInPlace(const std::string& note) {
  if (!note.empty()) platform::noteOnInterrupt(note);
}

// Throws the stop for `error` on `path` as given, whose file is `target`:
// where the folder of `target` is kept from this user (`newFile`: no new file
// may be made there, else its file may not be changed), the message names the
// folder and says what to do, since the system's words alone do not.
[[noreturn]] void throwRefusedStop(const platform::SystemError& error, const std::string& path,
                                   const std::string& target, StopPlace place, bool newFile) {
  const bool kept = newFile ? platform::isAccessDenied(error) : error.byRights;
  if (!kept) throwSystemStop(error, path, place);
  const std::string folder = platform::folderOf(target);
  throw RunTimeStop{
      error.code, place,
      newFile ? tr("%s: %s (no file may be made in the folder %s: copy the pack into a folder of "
                   "your own and run trakmer there)",
                   path, error.reason, folder)
              : tr("%s: %s (this file may not be changed in the folder %s: copy the pack into a "
                   "folder of your own and run trakmer there)",
                   path, error.reason, folder)};
}

}  // namespace

ReplacementFile::TemporaryName::~TemporaryName() {
  // Removed before it is released, so that an interrupt in between still removes it.
  if (!name.empty()) platform::removeFile(name);
  platform::releaseOnInterrupt(interruptSlot);
}

void ReplacementFile::TemporaryName::forget() {
  platform::releaseOnInterrupt(std::exchange(interruptSlot, -1));
  name.clear();
}

ReplacementFile::ReplacementFile(std::string path, FilePlaces places)
    : path_(std::move(path)), places_(places) {
  const StopPlace createPlace = places_.at(kCreateStep);
  if (path_.find('\0') != std::string::npos) throwBadNameStop(path_, createPlace);
  platform::SystemError error;
  const platform::FileHandle stream = platform::openOwnStream(path_, error);
  if (stream != platform::kNoFile) {
    writer_.emplace(stream, path_, places_);
    return;
  }
  if (error.code != 0) throwSystemStop(error, path_, createPlace);

  platform::WriteTarget target;
  if (!platform::inspectWriteTarget(path_, target, error))
    throwRefusedStop(error, path_, path_, createPlace, false);
  target_ = target.path;
  if (target.kind == platform::WriteTarget::Kind::other) {
    writer_.emplace(target_, places_);
    return;
  }

  platform::FileHandle file;
  {
    // Made and registered as one step, so that an interrupt never finds it unregistered.
    const platform::InterruptHold hold;
    file = platform::createTemporaryBeside(target_, temporary_.name, error);
    if (file == platform::kNoFile && target.kind == platform::WriteTarget::Kind::regular &&
        platform::isAccessDenied(error)) {
      // The directory takes no new file, but the old one may be written over.
      std::string elsewhere;
      file = platform::createTemporaryElsewhere(elsewhere, error);
      besideTarget_ = false;
      // What fails there is the folder for temporary files, not the route.
      if (file == platform::kNoFile)
        throwSystemStop(error, tr("%s (the folder of temporary files for %s)", elsewhere, path_),
                        createPlace);
      temporary_.name = std::move(elsewhere);
    }
    // Only a failure beside the target is left: one elsewhere has stopped above.
    if (file == platform::kNoFile) throwRefusedStop(error, path_, target_, createPlace, true);
    temporary_.interruptSlot = platform::removeOnInterrupt(temporary_.name, path_);
  }
  // A full disk there is that of the folder for temporary files: the message names it.
  writer_.emplace(
      file, besideTarget_ ? path_ : tr("%s (the temporary file for %s)", temporary_.name, path_),
      places_);
  // mkstemp makes the file private; the route gets the rights the old one had.
  if (besideTarget_ && !platform::giveRightsOf(target, file, error))
    throwSystemStop(error, path_, createPlace);
}

void ReplacementFile::commit(const std::string& interruptNote) {
  writer_->close();
  if (temporary_.name.empty()) {
    // Written directly, the file is complete once closed.
    const platform::InterruptHold hold;
    return noteInPlace(interruptNote);
  }
  if (!besideTarget_) return copyOverTarget(interruptNote);
  platform::SystemError error;
  {
    // Moved, forgotten and noted as one step, so that an interrupt never says
    // that a file it has just replaced stays as it was.
    const platform::InterruptHold hold;
    if (platform::moveOver(temporary_.name, target_, error)) {
      temporary_.forget();
      return noteInPlace(interruptNote);
    }
  }
  throwSystemStop(error, path_, places_.at(kPutInPlaceStep));
}

void ReplacementFile::copyOverTarget(const std::string& interruptNote) {
  const StopPlace place = places_.at(kPutInPlaceStep);
  // The old file is overwritten from here on: an interrupt waits for the end.
  const platform::InterruptHold hold;
  platform::SystemError error;
  ClosedAtEnd from{platform::openForReading(temporary_.name, error)};
  if (from.file == platform::kNoFile) throwSystemStop(error, temporary_.name, place);
  ClosedAtEnd to{platform::createForWriting(target_, error)};
  if (to.file == platform::kNoFile) throwSystemStop(error, path_, place);
  const auto chunk = std::make_unique_for_overwrite<char[]>(kCopyChunk);
  for (;;) {
    const std::int64_t got = platform::readFile(from.file, chunk.get(), kCopyChunk, error);
    if (got < 0) throwSystemStop(error, temporary_.name, place);
    if (got == 0) break;
    if (!platform::writeFile(to.file, chunk.get(), static_cast<std::size_t>(got), error))
      throwSystemStop(error, path_, place);
  }
  if (!to.close(error)) throwSystemStop(error, path_, place);
  from.close(error);
  platform::removeFile(temporary_.name);
  temporary_.forget();
  noteInPlace(interruptNote);
}

void tryNewFileBeside(const std::string& path, FilePlaces places) {
  platform::SystemError error;
  std::string name;
  // Made and removed as one step, so that an interrupt never finds it.
  const platform::InterruptHold hold;
  const platform::FileHandle file = platform::createTemporaryBeside(path, name, error);
  if (file == platform::kNoFile) throwRefusedStop(error, path, path, places.at(kCreateStep), true);
  platform::closeFile(file, error);
  platform::removeFile(name);
}

void tryWritingOver(const std::string& path, FilePlaces places) {
  platform::SystemError error;
  platform::WriteTarget target;
  if (!platform::inspectWriteTarget(path, target, error))
    throwRefusedStop(error, path, path, places.at(kCreateStep), false);
}

}  // namespace trakmer

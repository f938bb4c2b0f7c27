// The platform interface on Linux and other POSIX systems.
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string_view>

#include "messages/translation.h"
#include "platform/letter_case.h"
#include "platform/pending_removals.h"
#include "platform/platform.h"
#include "platform/stop_codes.h"

namespace trakmer::platform {

namespace {

std::string directoryOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// True when the directory that would hold `path` does not exist.
bool directoryMissing(const std::string& path) {
  if (path.find('/') == std::string::npos) return false;
  struct stat info;
  return stat(directoryOf(path).c_str(), &info) != 0 || !S_ISDIR(info.st_mode);
}

int codeFor(int err, bool writing, const std::string& path) {
  switch (err) {
    case ENOENT:
      return directoryMissing(path) ? kPathNotFound : kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
    case EBUSY:
      return kAccessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kDiskWriteError;
    case EPIPE:
      return kDiskWriteError;  // the reader of a pipe has gone
    case EIO:
      return writing ? kDiskWriteError : kDiskReadError;
    default:
      // No code of its own: the system's number, so that it can be looked up.
      return err > 0 && err < 1000 ? err : (writing ? kDiskWriteError : kDiskReadError);
  }
}

// The C library's words for the errors that users meet, as message ids, so
// that they are given in the language of the messages too.
struct SystemWords {
  int err;
  std::string_view words;
};
constexpr SystemWords kSystemWords[] = {
    {ENOENT, msg("No such file or directory")},
    {ENOTDIR, msg("Not a directory")},
    {EISDIR, msg("Is a directory")},
    {EACCES, msg("Permission denied")},
    {EPERM, msg("Operation not permitted")},
    {EROFS, msg("Read-only file system")},
    {ENAMETOOLONG, msg("File name too long")},
    {ELOOP, msg("Too many levels of symbolic links")},
    {ENOSPC, msg("No space left on device")},
    {EDQUOT, msg("Disk quota exceeded")},
    {EFBIG, msg("File too large")},
    {EIO, msg("Input/output error")},
    {EPIPE, msg("Broken pipe")},
    {EMFILE, msg("Too many open files")},
    {ENFILE, msg("Too many open files in system")},
    {ETXTBSY, msg("Text file busy")},
    {EBUSY, msg("Device or resource busy")},
    {EEXIST, msg("File exists")},
    {ENXIO, msg("No such device or address")},
    {EINVAL, msg("Invalid argument")},
};

// The reason for errno value `err`: the C library's own words in English,
// their translation in another language where the catalogue has it.
std::string reasonFor(int err) {
  if (messageLanguage() != Language::english) {
    for (const SystemWords& row : kSystemWords) {
      if (row.err == err) return tr(row.words);
    }
  }
  return std::strerror(err);
}

// Fills `error` for errno value `err`; `path` tells a missing directory from a
// missing file.
void fail(SystemError& error, int err, bool writing, const std::string& path = {}) {
  error.code = codeFor(err, writing, path);
  error.reason = reasonFor(err);
}

// Why a file of mode `mode` is not read as a file of the pack.
std::string notRegularReason(mode_t mode) {
  if (S_ISFIFO(mode)) return tr("not a regular file, but a pipe (FIFO)");
  if (S_ISCHR(mode) || S_ISBLK(mode)) return tr("not a regular file, but a device");
  if (S_ISSOCK(mode)) return tr("not a regular file, but a socket");
  return tr("not a regular file");
}

int descriptorOf(FileHandle file) { return static_cast<int>(file); }

// The descriptor that a name of one of the process's own streams stands for, or -1.
int ownStreamNumber(std::string_view path) {
  if (path == "/dev/stdout") return 1;
  if (path == "/dev/stderr") return 2;
  for (std::string_view prefix :
       {std::string_view("/dev/fd/"), std::string_view("/proc/self/fd/")}) {
    if (!path.starts_with(prefix) || path.size() == prefix.size()) continue;
    const std::string_view digits = path.substr(prefix.size());
    if (digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string_view::npos)
      return -1;
    return std::atoi(std::string(digits).c_str());
  }
  return -1;
}

// Follows symbolic links from `path` to the file they end at, which need not
// exist yet. The caller has checked that the name does not loop.
std::string followLinks(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::string next(static_cast<std::size_t>(info.st_size) + 256, '\0');
    const ssize_t size = readlink(path.c_str(), next.data(), next.size());
    if (size < 0) return path;
    next.resize(static_cast<std::size_t>(size));
    path = next.front() == '/' ? next : directoryOf(path) + "/" + next;
  }
  return path;
}

mode_t newFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

FileHandle makeTemporary(std::string pattern, std::string& name, SystemError& error) {
  const int fd = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) {
    fail(error, errno, true, pattern);
    return kNoFile;
  }
  name = pattern;
  return fd;
}

// The length of the UTF-8 character that begins with `lead`; 0 for a byte
// that begins none.
std::size_t utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead < 0xC2) return 0;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return lead < 0xF5 ? 4 : 0;
}

// True when `text` is a sequence of whole UTF-8 characters, none of them
// written longer than it needs, nor a surrogate, nor beyond U+10FFFF.
bool validUtf8(std::string_view text) {
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t size = utf8Length(lead);
    if (size == 0 || i + size > text.size()) return false;
    char32_t code = size == 1 ? lead : lead & (0x7Fu >> size);
    for (std::size_t k = 1; k < size; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3Fu);
    }
    if (code < kSmallest[size] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000))
      return false;
    i += size;
  }
  return true;
}

// The characters of code page 1250 from 0x80 on, 0 where it has none: the
// code page of names made on a Polish Windows.
constexpr char16_t kCodePage1250[128] = {
    0x20AC, 0x0000, 0x201A, 0x0000, 0x201E, 0x2026, 0x2020, 0x2021, 0x0000, 0x2030, 0x0160, 0x2039,
    0x015A, 0x0164, 0x017D, 0x0179, 0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141,
    0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB,
    0x013D, 0x02DD, 0x013E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3,
    0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB,
    0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

void appendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The bytes `text` of code page 1250 in UTF-8; empty where a byte stands for no character.
std::string utf8From1250(std::string_view text) {
  std::string utf8;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const char32_t code = byte < 0x80 ? byte : kCodePage1250[byte - 0x80];
    if (code == 0) return "";
    appendUtf8(utf8, code);
  }
  return utf8;
}

// The UTF-8 `text` in code page 1250; empty where it holds a character that
// the code page lacks. REQUIRES: validUtf8(text).
std::string codePage1250From(std::string_view text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t size = utf8Length(lead);
    char32_t code = size == 1 ? lead : lead & (0x7Fu >> size);
    for (std::size_t k = 1; k < size; ++k) code = (code << 6) | (text[i + k] & 0x3Fu);
    i += size;
    if (code < 0x80) {
      bytes += static_cast<char>(code);
      continue;
    }
    const auto at = std::find(std::begin(kCodePage1250), std::end(kCodePage1250), code);
    if (at == std::end(kCodePage1250)) return "";
    bytes += static_cast<char>(0x80 + (at - std::begin(kCodePage1250)));
  }
  return bytes;
}

PendingRemoval pendingRemovals[2];
InterruptLines interruptLines;

// The signals from outside whose default ends the process: each ends the run
// as an interrupt. SIGPIPE is no such ending (prepareConsole), SIGXFSZ neither.
constexpr int kInterruptSignals[] = {
    SIGINT,    SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU, SIGVTALRM, SIGPROF,
#if defined(SIGPOLL)
    SIGPOLL,
#endif
#if defined(SIGPWR)
    SIGPWR,
#endif
#if defined(SIGSTKFLT)
    SIGSTKFLT,
#endif
};
// The signals of a fault in the program itself, which end it with a core.
constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS};

// Calls `take` with every interrupt signal, the real-time ones included.
template <typename Take>
void forEachInterruptSignal(Take take) {
  for (int sig : kInterruptSignals) take(sig);
#if defined(SIGRTMIN)
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) take(sig);
#endif
}

sigset_t interruptSignals() {
  sigset_t set;
  sigemptyset(&set);
  forEachInterruptSignal([&](int sig) { sigaddset(&set, sig); });
  return set;
}

// Writes `text` where `fd` takes it within half a second: a pipe that its
// reader has stopped reading (a pager) must not hold the ending up for ever.
void writeIfTaken(int fd, std::string_view text) {
  if (text.empty()) return;
  pollfd ready = {fd, POLLOUT, 0};
  if (poll(&ready, 1, 500) != 1 || (ready.revents & POLLOUT) == 0) return;
  const ssize_t ignored = write(fd, text.data(), text.size());
  (void)ignored;
}

// Removes the temporary files and writes the interrupt's lines.
void endingNow(bool interrupt) {
  const std::string_view message =
      removePending(pendingRemovals, interruptLines, [](const char* name) { unlink(name); });
  if (interrupt) writeIfTaken(STDERR_FILENO, message);
  writeIfTaken(STDOUT_FILENO, interruptOutput(interruptLines));
}

// Gives `sig` its default action back and lets it come.
void defaultAgain(int sig) {
  struct sigaction action = {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(sig, &action, nullptr);
}

void onInterrupt(int sig) {
  endingNow(true);
  // Ended by the signal itself, not by an exit code: a shell stops the script
  // that ran the program only when its child was killed by the signal. It is
  // blocked while this handler runs, so it waits until it is unblocked.
  defaultAgain(sig);
  raise(sig);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  // Unblocked, the pending signal is delivered before sigprocmask returns,
  // and its default action ends the program there.
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
}

void onFault(int sig) {
  endingNow(false);
  // Ended as it would have been: the signal comes again once this handler returns.
  defaultAgain(sig);
  raise(sig);
}

// The stack that the handlers run on: after a stack overflow the program's
// own stack has no room left for them.
alignas(16) char handlerStack[64 * 1024];

// Gives the handlers a stack of their own, unless the process has one already
// (a sanitizer's).
void useHandlerStack() {
  stack_t current = {};
  if (sigaltstack(nullptr, &current) != 0 || (current.ss_flags & SS_DISABLE) == 0) return;
  stack_t stack = {};
  stack.ss_sp = handlerStack;
  stack.ss_size = sizeof handlerStack;
  sigaltstack(&stack, nullptr);
}

// Sets `handler` for `sig` where the process has the default for it, so that a
// signal it was started with ignored stays ignored.
void takeOver(int sig, void (*handler)(int), const sigset_t& mask) {
  struct sigaction current = {};
  if (sigaction(sig, nullptr, &current) != 0 || (current.sa_flags & SA_SIGINFO) != 0 ||
      current.sa_handler != SIG_DFL)
    return;
  struct sigaction action = {};
  action.sa_handler = handler;
  action.sa_mask = mask;
  action.sa_flags = SA_ONSTACK;
  sigaction(sig, &action, nullptr);
}

}  // namespace

FileHandle openForReading(const std::string& path, SystemError& error) {
  // Not waiting: a FIFO without a writer would hold the open up for ever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    const int err = errno;
    struct stat info;
    if (err == ENXIO && stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) {
      // A socket cannot be opened at all: refused as the FIFO is, not as a missing device.
      error.code = kAccessDenied;
      error.reason = notRegularReason(info.st_mode);
    } else {
      fail(error, err, false, path);
    }
    return kNoFile;
  }
  struct stat info;
  if (fstat(fd, &info) != 0) {
    fail(error, errno, false, path);
  } else if (S_ISDIR(info.st_mode)) {
    fail(error, EISDIR, false, path);
  } else if (!S_ISREG(info.st_mode)) {
    // Such a file never ends (/dev/zero) or waits for a writer: no pack file is one.
    error.code = kAccessDenied;
    error.reason = notRegularReason(info.st_mode);
  } else {
    // O_NONBLOCK changes nothing for the reads of a regular file, so it stays:
    // clearing it took two more system calls for every module a route takes.
    return fd;
  }
  ::close(fd);
  return kNoFile;
}

FileHandle createForWriting(const std::string& path, SystemError& error) {
  // Not waiting: a FIFO without a reader would hold the open up for ever.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0 || fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    fail(error, errno, true, path);
    if (fd >= 0) ::close(fd);
    return kNoFile;
  }
  return fd;
}

FileHandle openOwnStream(const std::string& path, SystemError& error) {
  error = SystemError{};
  const int stream = ownStreamNumber(path);
  if (stream < 0) return kNoFile;
  const int fd = fcntl(stream, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) {
    fail(error, errno, true, path);
    return kNoFile;
  }
  return fd;
}

bool namesOwnStream(const std::string& path) { return ownStreamNumber(path) >= 0; }

std::string pipeInPlaceOf(const std::string& path) {
  struct stat info;
  if (namesOwnStream(path) || stat(path.c_str(), &info) != 0) return "";
  return S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode) ? notRegularReason(info.st_mode) : "";
}

std::int64_t readFile(FileHandle file, char* bytes, std::size_t size, SystemError& error) {
  for (;;) {
    const ssize_t got = ::read(descriptorOf(file), bytes, size);
    if (got >= 0) return got;
    if (errno != EINTR) {
      fail(error, errno, false);
      return -1;
    }
  }
}

bool writeFile(FileHandle file, const char* bytes, std::size_t size, SystemError& error) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t put = ::write(descriptorOf(file), bytes + done, size - done);
    if (put > 0) {
      done += static_cast<std::size_t>(put);
    } else if (put == 0 || errno != EINTR) {
      fail(error, put == 0 ? ENOSPC : errno, true);
      return false;
    }
  }
  return true;
}

std::int64_t readFileAt(FileHandle file, std::int64_t offset, char* bytes, std::size_t size,
                        SystemError& error) {
  for (;;) {
    const ssize_t got = ::pread(descriptorOf(file), bytes, size, static_cast<off_t>(offset));
    if (got >= 0) return got;
    if (errno != EINTR) {
      fail(error, errno, false);
      return -1;
    }
  }
}

bool stateOfFile(FileHandle file, FileState& state) {
  struct stat info;
  if (fstat(descriptorOf(file), &info) != 0) return false;
  state.identity = {static_cast<std::uint64_t>(info.st_dev),
                    static_cast<std::uint64_t>(info.st_ino)};
  state.size = static_cast<std::int64_t>(info.st_size);
  state.modified = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 +
                   static_cast<std::int64_t>(info.st_mtim.tv_nsec);
  return true;
}

bool closeFile(FileHandle file, SystemError& error) {
  if (::close(descriptorOf(file)) == 0) return true;
  fail(error, errno, true);
  return false;
}

bool inspectWriteTarget(const std::string& path, WriteTarget& target, SystemError& error) {
  target = WriteTarget{};
  struct stat info;
  if (stat(path.c_str(), &info) != 0) {
    if (errno != ENOENT) {
      fail(error, errno, true, path);
      return false;
    }
    target.path = followLinks(path);  // a link to a file still to be made
    return true;
  }
  target.path = path;
  target.kind = S_ISREG(info.st_mode) ? WriteTarget::Kind::regular : WriteTarget::Kind::other;
  // A plain write would be refused: a read-only file is how people keep a route.
  if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
    const int err = errno;
    fail(error, err, true, path);
    if (err == EACCES && info.st_uid == geteuid() && (info.st_mode & S_IWUSR) == 0) {
      error.reason += " (" + tr("the file is read-only: chmod u+w %s", shellWord(path)) + ")";
    } else {
      error.byRights = err == EACCES || err == EPERM || err == EROFS;
    }
    return false;
  }
  if (target.kind == WriteTarget::Kind::regular) {
    target.path = followLinks(path);
    target.permissions = info.st_mode & 07777;
  }
  return true;
}

FileHandle createTemporaryBeside(const std::string& target, std::string& name, SystemError& error) {
  return makeTemporary(directoryOf(target) + "/.trakmer-XXXXXX", name, error);
}

FileHandle createTemporaryElsewhere(std::string& name, SystemError& error) {
  const char* dir = std::getenv("TMPDIR");
  const std::string folder = dir != nullptr && *dir != '\0' ? dir : "/tmp";
  FileHandle file = makeTemporary(folder + "/trakmer-XXXXXX", name, error);
  // A $TMPDIR that is missing or takes no file: the system's own folder.
  if (file == kNoFile && folder != "/tmp") {
    file = makeTemporary("/tmp/trakmer-XXXXXX", name, error);
    if (file == kNoFile) name = "/tmp";
  } else if (file == kNoFile) {
    name = folder;
  }
  return file;
}

bool isAccessDenied(const SystemError& error) { return error.code == kAccessDenied; }

bool giveRightsOf(const WriteTarget& target, FileHandle file, SystemError& error) {
  const mode_t mode =
      target.kind == WriteTarget::Kind::regular ? target.permissions : newFileMode();
  if (fchmod(descriptorOf(file), mode) == 0) return true;
  fail(error, errno, true);
  return false;
}

bool moveOver(const std::string& from, const std::string& to, SystemError& error) {
  if (rename(from.c_str(), to.c_str()) == 0) return true;
  fail(error, errno, true, to);
  return false;
}

bool removeFile(const std::string& path) { return unlink(path.c_str()) == 0; }

std::vector<std::string> namesIgnoringCase(const std::string& path) {
  std::vector<std::string> names;
  const auto slash = path.find_last_of('/');
  const std::string prefix = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string_view wanted = std::string_view(path).substr(prefix.size());
  DIR* dir = opendir(prefix.empty() ? "." : prefix.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = readdir(dir)) {
    if (sameIgnoringCase(entry->d_name, wanted)) names.push_back(prefix + entry->d_name);
  }
  closedir(dir);
  return names;
}

std::vector<std::string> namesInOtherEncodings(const std::string& path) {
  const std::size_t at = lastNamePartAt(path);
  const std::string_view name = std::string_view(path).substr(at);
  if (std::all_of(name.begin(), name.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return {};
  std::vector<std::string> names;
  for (const std::string& other :
       {utf8From1250(name), validUtf8(name) ? codePage1250From(name) : std::string()}) {
    if (!other.empty() && other != name) names.push_back(path.substr(0, at) + other);
  }
  return names;
}

bool identifyFile(const std::string& path, FileIdentity& identity) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return false;
  identity = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
  return true;
}

std::size_t lastNamePartAt(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

bool isRegularFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool changeDirectory(const std::string& path, SystemError& error) {
  if (chdir(path.c_str()) == 0) return true;
  const int err = errno;
  fail(error, err, false, path);
  if (err == ENOENT || err == ENOTDIR) error.code = kPathNotFound;
  return false;
}

bool entryOf(const std::string& path, DirectoryEntry& entry) {
  const std::string target = followLinks(path);
  const auto slash = target.find_last_of('/');
  entry.name = slash == std::string::npos ? target : target.substr(slash + 1);
  if (entry.name.empty() || entry.name == "." || entry.name == "..") return false;
  return identifyFile(directoryOf(target), entry.directory);
}

bool nameTooLong(const std::string& path) {
  if (path.size() >= PATH_MAX) return true;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = std::min(path.find('/', start), path.size());
    if (slash - start > NAME_MAX) return true;
    start = slash + 1;
  }
  return false;
}

std::string currentDirectory() {
  std::string name(4096, '\0');
  while (getcwd(name.data(), name.size()) == nullptr) {
    if (errno != ERANGE) return "";
    name.resize(name.size() * 2);
  }
  name.resize(std::strlen(name.c_str()));
  return name;
}

std::string nameNotKeptAsTyped(const std::string&) { return ""; }

std::string folderOf(const std::string& path) {
  const std::string folder = directoryOf(path);
  if (folder.starts_with('/')) return folder;
  const std::string here = currentDirectory();
  return folder == "." ? here : pathInDirectory(here, folder);
}

std::vector<std::string> foldersIn(const std::string& directory) {
  std::vector<std::string> names;
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    struct stat info;
    if (name != "." && name != ".." &&
        stat(pathInDirectory(directory, entry->d_name).c_str(), &info) == 0 &&
        S_ISDIR(info.st_mode))
      names.emplace_back(name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

bool insideArchive(const std::string&) { return false; }

std::string textAsUtf8(std::string_view text) {
  if (validUtf8(text)) return std::string(text);
  std::string utf8;
  for (std::size_t i = 0; i < text.size();) {
    // A whole character of UTF-8 stays; any other byte is the character of its number.
    const std::size_t size = utf8Length(static_cast<unsigned char>(text[i]));
    if (size > 1 && i + size <= text.size() && validUtf8(text.substr(i, size))) {
      utf8.append(text.substr(i, size));
      i += size;
      continue;
    }
    const auto byte = static_cast<unsigned char>(text[i++]);
    if (byte < 0x80) {
      utf8 += static_cast<char>(byte);
    } else {
      utf8 += static_cast<char>(0xC0 | (byte >> 6));
      utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return utf8;
}

std::string textFromUtf8(std::string_view text) { return std::string(text); }

std::string interfaceLanguage() { return ""; }

StandardInput::StandardInput() : stream_(std::cin.rdbuf()) {}

StandardInput::~StandardInput() = default;

StandardOutput::StandardOutput(StandardStream stream)
    : stream_(stream == StandardStream::error ? std::cerr.rdbuf() : std::cout.rdbuf()) {}

StandardOutput::~StandardOutput() = default;

bool aloneInConsoleWindow() { return false; }

std::size_t consoleWidth() { return 0; }

void titleConsoleWindow(const std::string&) {}

void waitForEnter() {}

void prepareConsole() { signal(SIGPIPE, SIG_IGN); }

void installInterruptHandling() {
  storeInterrupted(interruptLines);
  useHandlerStack();
  const sigset_t all = interruptSignals();  // one handler at a time
  forEachInterruptSignal([&](int sig) { takeOver(sig, onInterrupt, all); });
  for (int sig : kFaultSignals) takeOver(sig, onFault, all);
  // A file beyond the size limit is a write that fails, with its reason.
  takeOver(SIGXFSZ, SIG_IGN, all);
}

void showOnInterrupt(const std::string& line) { storeOutput(interruptLines, line); }

void outputMidLine(bool midLine) { interruptLines.outputMidLine = midLine; }

void noteOnInterrupt(const std::string& note) { storeNote(interruptLines, note); }

int removeOnInterrupt(const std::string& temporary, const std::string& target) {
  return takeRemovalSlot(pendingRemovals, temporary, target);
}

void releaseOnInterrupt(int slot) { giveBackRemovalSlot(pendingRemovals, slot); }

std::string pathInDirectory(const std::string& directory, const std::string& name) {
  if (directory.empty() || name.starts_with('/')) return name;
  return directory + (directory.back() == '/' ? "" : "/") + name;
}

std::string shellWord(const std::string& text) {
  const bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || std::strchr("%+,-./:=@_~", c) != nullptr;
  });
  if (plain && text.front() != '~') return text;
  // Inside single quotes every byte stands for itself but the quote, which
  // ends the quotes, is written escaped and opens them again.
  std::string word = "'";
  for (char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return word + "'";
}

bool isTerminal(StandardStream stream) {
  const int fd = stream == StandardStream::input    ? STDIN_FILENO
                 : stream == StandardStream::output ? STDOUT_FILENO
                                                    : STDERR_FILENO;
  return isatty(fd) == 1;
}

InterruptHold::InterruptHold() {
  const sigset_t set = interruptSignals();
  sigprocmask(SIG_BLOCK, &set, nullptr);
}

InterruptHold::~InterruptHold() {
  const sigset_t set = interruptSignals();
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace trakmer::platform

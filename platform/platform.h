#ifndef TRAKMER_PLATFORM_PLATFORM_H_
#define TRAKMER_PLATFORM_PLATFORM_H_

// Everything that Linux and Windows do differently: opening, reading and
// writing files, replacing a file, the rights on a file, names that differ in
// letter case, the identity of a file, the console and interrupts. One source
// file per system implements it (platform_posix.cpp, platform_windows.cpp);
// the rest of the program never asks which system it runs on.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace trakmer::platform {

// What the system said when an operation failed: the run-time error code that
// users meet (one of platform/stop_codes.h, else the system's own number) and
// the reason in the system's own words.
struct SystemError {
  int code = 0;
  std::string reason;
  // Refused by the rights on the file itself, not by an attribute or by
  // another program: the place is kept from this user (a folder that the
  // system protects, a file of another user).
  bool byRights = false;
};

// An open file of the system: a descriptor or a handle. kNoFile when none.
using FileHandle = std::intptr_t;
inline constexpr FileHandle kNoFile = -1;

// Opens the existing regular file `path` for reading, as every file that the
// program reads is one: a directory, a FIFO, a device or a socket is refused
// as access denied, at once, since the open never waits for a FIFO's writer.
// kNoFile, with `error` filled, on failure.
FileHandle openForReading(const std::string& path, SystemError& error);

// Creates `path` for writing, or empties it when it exists, as a plain write
// does; a FIFO that no program reads fails at once instead of waiting.
FileHandle createForWriting(const std::string& path, SystemError& error);

// When `path` names one of the program's own open streams ("/dev/stdout",
// "/dev/stderr", "/dev/fd/N", "/proc/self/fd/N"), a handle that writes to that
// very stream, sharing its position; kNoFile with error.code 0 for any other
// name, and kNoFile with `error` filled when the stream is not open.
FileHandle openOwnStream(const std::string& path, SystemError& error);

// True when `path` names one of the program's own streams, as openOwnStream
// takes them: what is written there cannot be read back.
bool namesOwnStream(const std::string& path);

// Why nothing may be written under `path`: a FIFO or a socket stands there
// ("not a regular file, but a pipe (FIFO)"), whose write would wait
// for a reader that may never come, or fail. "" for a regular file, a name
// that leads to no file yet, a device, and one of the program's own streams
// (namesOwnStream), which are written directly; always "" on Windows, where a
// pipe without its reader cannot be opened at all.
std::string pipeInPlaceOf(const std::string& path);

// Reads at most `size` bytes; returns how many were read, 0 at the end of the
// file, -1 with `error` filled on failure.
std::int64_t readFile(FileHandle file, char* bytes, std::size_t size, SystemError& error);

// Writes all `size` bytes; false with `error` filled on failure. A write that
// the system takes nothing of counts as a full disk.
bool writeFile(FileHandle file, const char* bytes, std::size_t size, SystemError& error);

// Reads at most `size` bytes from byte `offset` of the file, whatever offset
// other reads of the same handle stand at: several readers share one open
// file so. Returns as readFile does.
std::int64_t readFileAt(FileHandle file, std::int64_t offset, char* bytes, std::size_t size,
                        SystemError& error);

// Closes the file; the handle is gone even when closing fails.
bool closeFile(FileHandle file, SystemError& error);

// What stands under a name that a file is about to be written to.
struct WriteTarget {
  enum class Kind { missing, regular, other };
  Kind kind = Kind::missing;
  // The file that the name leads to, symbolic links followed (it need not
  // exist): a replacement is put here, so that a link keeps pointing at it.
  std::string path;
  bool writable = false;          // an existing file that this user may write
  std::uint32_t permissions = 0;  // of an existing regular file, to give its replacement
};

// Looks at what `path` leads to before it is replaced. False with `error`
// filled when the name itself cannot lead anywhere (a loop of symbolic links,
// a name that is too long), or when it is an existing file that a plain write
// is refused: then a read-only file's reason says how to make it writable,
// and a refusal by the file's rights is told by error.byRights.
bool inspectWriteTarget(const std::string& path, WriteTarget& target, SystemError& error);

// Creates a new, hidden, empty temporary file in the directory of `target` and
// returns it open for writing, its name in `name`.
FileHandle createTemporaryBeside(const std::string& target, std::string& name, SystemError& error);

// The same in the system's directory for temporary files: on Linux $TMPDIR,
// and /tmp where $TMPDIR is not set or takes no new file. On failure, `name`
// is the directory that was tried last.
FileHandle createTemporaryElsewhere(std::string& name, SystemError& error);

// True when `error` from createTemporaryBeside means that no new file may be
// made in that directory, as opposed to a full disk or a missing directory.
bool isAccessDenied(const SystemError& error);

// Gives the temporary file `file` the rights that `target` has, or those of a
// new file when there is none yet.
bool giveRightsOf(const WriteTarget& target, FileHandle file, SystemError& error);

// Puts the closed file `from` in place of `to`, replacing it in one step.
bool moveOver(const std::string& from, const std::string& to, SystemError& error);

// Removes the file `path`; false when it cannot.
bool removeFile(const std::string& path);

// The names in the directory of `path` that equal its last part ignoring ASCII
// letter case, each as `path` with that part replaced. Empty where the system
// itself ignores letter case (there the exact name has been tried already).
std::vector<std::string> namesIgnoringCase(const std::string& path);

// The names that the last part of `path` may have on disk where the file was
// named in another encoding than the pack's names: on Linux its bytes read as
// code page 1250 (a pack made on a Polish Windows) and written in UTF-8, as an
// unzip program names the files of such a pack, and, where they are UTF-8, the
// same letters in code page 1250; on Windows, where they are UTF-8, the same
// letters in the code page of Windows. Each as `path` with that part
// replaced; none for a name of ASCII characters alone.
std::vector<std::string> namesInOtherEncodings(const std::string& path);

// Tells one file on disk from another, whatever name reaches it.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t file = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the existing file `path`, links followed; false when there is none.
bool identifyFile(const std::string& path, FileIdentity& identity);

// What tells whether a file has changed: which file it is, its size and the
// time its bytes last changed (in the system's own units).
struct FileState {
  FileIdentity identity;
  std::int64_t size = 0;
  std::int64_t modified = 0;
  friend bool operator==(const FileState&, const FileState&) = default;
};

// The state of the open file `file`, whatever name it now has; false when the
// system cannot tell.
bool stateOfFile(FileHandle file, FileState& state);

// The entry of a directory that a name leads to, the file there existing or not.
struct DirectoryEntry {
  FileIdentity directory;  // of the directory that holds it
  std::string name;        // its last part, as the name gives it
};

// Where a file made under the name `path` would stand: symbolic links
// followed, even one that leads to no file yet. False when the name ends in
// no file name or its directory does not exist.
bool entryOf(const std::string& path, DirectoryEntry& entry);

// True when the system would refuse `path` as too long: a part of it, or the
// whole name.
bool nameTooLong(const std::string& path);

// Why the system would not keep a file written under `path` as the name is
// typed, or "" when it would. On Windows: a ':' past the drive's (an
// alternate stream of another file, where nobody finds it), one of
// * ? " < > | or a control character, a dot or blank at the end of the
// file's name (dropped), or a device's name as the file's name (CON, PRN,
// AUX, NUL, CONIN$, CONOUT$, COM1 to COM9, LPT1 to LPT9, also with an
// extension: con.dat),
// but NUL and CON alone, the devices that are written directly. Never on
// Linux, where each of these is a name like any other.
std::string nameNotKeptAsTyped(const std::string& path);

// Where the last part of `path` (the file's own name) begins: after its last
// separator, which is '/' on Linux, and '/', a backslash or the ':' of a drive
// on Windows; 0 for a name without a directory.
std::size_t lastNamePartAt(const std::string& path);

// True when `path` leads to an existing regular file (not a directory, a
// device or a pipe), links followed.
bool isRegularFile(const std::string& path);

// Makes `path` the current directory. False with `error` filled when it
// cannot: kPathNotFound when there is no such directory (no such name, a file of
// another kind, a name too long), the system's code otherwise. On Windows
// the reason tells what cmd made of a name with a '"' (a backslash before
// the closing quote) and of one with letters beyond ASCII that is not
// found (a .bat file read in another code page).
bool changeDirectory(const std::string& path, SystemError& error);

// The current directory, as the messages name it; empty when the system
// cannot tell.
std::string currentDirectory();

// The folder that holds the file `path`, named from the root (from the
// current directory where `path` is relative), as the messages name it.
std::string folderOf(const std::string& path);

// The names of the folders in the directory `directory`, sorted; without
// "." and "..". Empty when it cannot be read.
std::vector<std::string> foldersIn(const std::string& directory);

// True when `directory` lies in a folder that an archive program made to
// start a program from inside an archive, which holds no pack: Explorer's
// "Temp1_NAME.zip", 7-Zip's "7zO...", WinRAR's "Rar$...". Always false on
// Linux.
bool insideArchive(const std::string& directory);

// Names are bytes of the system's code page, the one that the pack's files
// use (module names in moduly.dat are such bytes): on Windows the ANSI code
// page, on Linux whatever the names on disk are, and so are the messages,
// whose translations come in through textFromUtf8. The console may use
// another one (on a Polish Windows, 852 against the system's 1250): these and
// the standard streams convert at its edges.

// `text` in the system's code page as Unicode text in UTF-8: converted from
// the ANSI code page on Windows; on Linux each character that is valid UTF-8
// kept as it is and each other byte taken as the character of the same
// number, so that a Polish message keeps its letters beside a name in CP1250.
std::string textAsUtf8(std::string_view text);

// `text` in UTF-8 (the messages' translations) in the system's code page, as
// names are: converted to the ANSI code page on Windows, where a character
// that it lacks becomes "?"; unchanged on Linux.
std::string textFromUtf8(std::string_view text);

// The language of the system's interface as the name of a locale ("pl",
// "en"), for the messages where no variable of the environment names one:
// on Windows the user's interface language; empty on Linux, where only the
// environment tells.
std::string interfaceLanguage();

// The program's own standard streams.
enum class StandardStream { input, output, error };

// The program's standard input. Bytes from a file or a pipe pass unchanged;
// what is typed at a console comes in the system's code page (on Windows
// converted from what the console gives), so that a name typed in the
// dialog names the same file as one given on the command line.
class StandardInput {
 public:
  StandardInput();
  ~StandardInput();
  StandardInput(const StandardInput&) = delete;
  StandardInput& operator=(const StandardInput&) = delete;
  std::istream& stream() { return stream_; }

 private:
  std::unique_ptr<std::streambuf> converter_;  // none where bytes pass unchanged
  std::istream stream_;
};

// The program's standard output or standard error. On Windows, what goes to
// a console goes through its Unicode output, so that every character of the
// system's code page shows as it is whatever code page the console has (852,
// 1250 or 65001); what goes to a file or a pipe stays bytes of the system's
// code page, as the pack's files are. Bytes pass unchanged on Linux. A write
// that the console refuses is a failed write.
class StandardOutput {
 public:
  explicit StandardOutput(StandardStream stream);
  ~StandardOutput();
  StandardOutput(const StandardOutput&) = delete;
  StandardOutput& operator=(const StandardOutput&) = delete;
  std::ostream& stream() { return stream_; }

 private:
  std::unique_ptr<std::streambuf> converter_;  // none where bytes pass unchanged
  std::ostream stream_;
};

// True when this process is alone in a console window of its own, with its
// standard input and output on that console: started by a double-click or a
// file dragged onto it, so that its window closes as soon as it ends. False
// in a Command Prompt, a pipe, a script, and always on Linux.
bool aloneInConsoleWindow();

// The width in characters of the console window that standard output
// shows in; 0 when it is in none (and on Linux, where no run has a window
// of its own).
std::size_t consoleWidth();

// Gives the console window the title `title` (bytes of the system's code
// page), in place of the program's path. Does nothing on Linux.
void titleConsoleWindow(const std::string& title);

// Waits until Enter is pressed at the console; keys pressed before are
// dropped. Returns at once when standard input is no console or ends.
void waitForEnter();

// Sets the console up for the run: bytes pass unchanged in both directions,
// and a closed output pipe is a failed write, not the end of the process.
void prepareConsole();

// From now on an interrupt (Ctrl-C, the terminal closing, a request to end,
// and on Linux every other signal whose default ends the process) removes the
// temporary files registered below, writes one line that says so on standard
// error, the line of showOnInterrupt on standard output, and ends the process
// as the system ends a program for it: on Linux killed by that very signal,
// so that a shell running it in a loop stops too; on Windows with the code
// of a program ended from its console. A signal that the process was started
// with ignored (nohup, trap '' INT) stays ignored. A signal of a fault (a
// crash, a stack overflow too) removes the files and then ends the process
// as it would have. A write over the limit of a file's size (ulimit -f) is a
// failed write, not an ending.
// The line is in the language of the messages. REQUIRES: that language is
// chosen (useLanguage).
void installInterruptHandling();

// An interrupt writes `line` on standard output after its own line on
// standard error, on a line of its own: the seed line of a run with arguments.
// REQUIRES: interrupts are held (an InterruptHold lives).
void showOnInterrupt(const std::string& line);

// Tells the interrupt whether what has gone out on standard output ends in
// the middle of a line (a question, stars): then the line of showOnInterrupt
// begins with a line end. May be called at any moment.
void outputMidLine(bool midLine);

// From now on an interrupt's line says what the run has put in place: it is
// "trakmer: " and that it was interrupted, then `note`, in place of the name
// of the file that is being replaced. REQUIRES: interrupts are held (an InterruptHold lives).
void noteOnInterrupt(const std::string& note);

// Registers the temporary file `temporary`, on its way to replace `target`,
// for removal on an interrupt; names of any length. Returns a slot for
// releaseOnInterrupt, or -1 when every slot is taken (then an interrupt leaves
// the file behind). REQUIRES: interrupts are held (an InterruptHold lives).
int removeOnInterrupt(const std::string& temporary, const std::string& target);

// The temporary file of `slot` no longer needs removing (it was moved into place
// or removed). A slot of -1 is ignored.
void releaseOnInterrupt(int slot);

// `name` as reached from where the user stands when it lies in `directory`
// (as the user gave it): the two joined with the system's separator, unless
// `directory` already ends in one ('/' on Linux; '/', a backslash or the ':'
// of a drive on Windows). `name` alone when `directory` is empty or `name`
// leads from the root ("/x" on Linux; "\\x", "/x" or "C:..." on Windows).
std::string pathInDirectory(const std::string& directory, const std::string& name);

// `text` as one word of a command line for the system's own shell (sh on
// Linux, cmd on Windows): as it is when it holds nothing the shell would take
// apart, else quoted.
std::string shellWord(const std::string& text);

// True when `stream` is a terminal (a console window on Windows), where a
// line that is overwritten in place, such as a progress line, shows as meant;
// false for a file, a pipe or a device.
bool isTerminal(StandardStream stream);

// While one lives, an interrupt waits until it ends: for a step that must not
// be cut in half, such as copying a finished file over its target. Holds do
// not nest.
class InterruptHold {
 public:
  InterruptHold();
  ~InterruptHold();
  InterruptHold(const InterruptHold&) = delete;
  InterruptHold& operator=(const InterruptHold&) = delete;
};

}  // namespace trakmer::platform

#endif  // TRAKMER_PLATFORM_PLATFORM_H_

#ifndef TRAKMER_TESTING_SYSTEM_FACTS_H_
#define TRAKMER_TESTING_SYSTEM_FACTS_H_

// What the tests need to know of the system they run on, to expect the
// program's messages and to reach its failures: part of the tests' support
// library, never of the program. One source file per system
// (system_facts_posix.cpp, system_facts_windows.cpp).

#include <string>

#include "messages/language.h"

namespace trakmer::platform {

// The system's words, as the program shows them after "file: " when its
// messages are in `language`, for a file to read that does not exist.
std::string noSuchFileWords(Language language = Language::english);

// The same for a file whose directory does not exist.
std::string pathNotFoundWords(Language language = Language::english);

// The same for a directory opened as a file to read or to write.
std::string directoryWords(Language language = Language::english);

// The same for a file given where a directory is wanted.
std::string notADirectoryWords(Language language = Language::english);

// The same for a name longer than the system takes.
std::string nameTooLongWords(Language language = Language::english);

// The same for a file that this user may not write.
std::string accessDeniedWords(Language language = Language::english);

// The stop code of a run that reads the module "//": the root directory on
// Linux (5, access denied), the start of a network name on Windows (3, path
// not found).
int doubleSlashStopCode();

// A name that may be written, where every write fails for lack of room ("/dev/full");
// empty when the system has none.
std::string alwaysFullDevice();

// A name that takes whatever is written and keeps nothing ("/dev/null", "NUL").
std::string nullDevice();

// A device whose reading never ends ("/dev/zero"), in at most 12 characters;
// empty when the system has none.
std::string endlessDevice();

}  // namespace trakmer::platform

#endif  // TRAKMER_TESTING_SYSTEM_FACTS_H_

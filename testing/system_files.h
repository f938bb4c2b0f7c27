#ifndef TRAKMER_TESTING_SYSTEM_FILES_H_
#define TRAKMER_TESTING_SYSTEM_FILES_H_

// The files and folders that the tests make and look at, named as the
// program names files: bytes of the system's code page, which the system's
// own calls take as they are. Part of the tests' support library, never of
// the program. One source file per system (system_files_posix.cpp,
// system_files_windows.cpp).

#include <string>
#include <vector>

namespace trakmer::platform {

// Makes a new folder that only this user may enter, under a fresh name
// beginning with `prefix` in the system's folder for temporary files, and
// returns its name; empty when none could be made.
std::string makePrivateTemporaryFolder(const std::string& prefix);

// The names of the entries of the folder `path` ("." and ".." left out), in
// the order the system gives them; none when it cannot be read.
std::vector<std::string> entriesOf(const std::string& path);

// True when `path` names an entry of any kind, a link that leads nowhere too.
bool entryExists(const std::string& path);

// Removes `path` with everything in it, read-only entries too; links are
// removed, not followed. What cannot be removed stays.
void removeTree(const std::string& path);

// Puts a socket that no program listens to under the free name `path`;
// false where the system keeps no sockets under names (Windows) or takes no
// socket of so long a name.
bool putSocket(const std::string& path);

}  // namespace trakmer::platform

#endif  // TRAKMER_TESTING_SYSTEM_FILES_H_

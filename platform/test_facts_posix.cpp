// What the tests need to know of Linux and other POSIX systems.
#include <unistd.h>

#include "platform/test_facts.h"

namespace trakmer::platform {

std::string noSuchFileWords() { return "No such file or directory"; }

std::string pathNotFoundWords() { return "No such file or directory"; }

std::string directoryWords() { return "Is a directory"; }

std::string notADirectoryWords() { return "Not a directory"; }

std::string nameTooLongWords() { return "File name too long"; }

std::string accessDeniedWords() { return "Permission denied"; }

std::string alwaysFullDevice() { return access("/dev/full", W_OK) == 0 ? "/dev/full" : ""; }

std::string nullDevice() { return "/dev/null"; }

std::string endlessDevice() { return access("/dev/zero", R_OK) == 0 ? "/dev/zero" : ""; }

int doubleSlashStopCode() { return 5; }  // the root directory

}  // namespace trakmer::platform

// What the tests need to know of Linux and other POSIX systems.
#include <unistd.h>

#include "messages/translation.h"
#include "testing/system_facts.h"

namespace trakmer::platform {

namespace {

// The C library's words `english`, as the program gives them in `language`.
std::string words(std::string_view english, Language language) {
  return std::string(translation(language, english));
}

}  // namespace

std::string noSuchFileWords(Language language) {
  return words("No such file or directory", language);
}

std::string pathNotFoundWords(Language language) {
  return words("No such file or directory", language);
}

std::string directoryWords(Language language) { return words("Is a directory", language); }

std::string notADirectoryWords(Language language) { return words("Not a directory", language); }

std::string nameTooLongWords(Language language) { return words("File name too long", language); }

std::string accessDeniedWords(Language language) { return words("Permission denied", language); }

std::string alwaysFullDevice() { return access("/dev/full", W_OK) == 0 ? "/dev/full" : ""; }

std::string nullDevice() { return "/dev/null"; }

std::string endlessDevice() { return access("/dev/zero", R_OK) == 0 ? "/dev/zero" : ""; }

int doubleSlashStopCode() { return 5; }  // the root directory

}  // namespace trakmer::platform

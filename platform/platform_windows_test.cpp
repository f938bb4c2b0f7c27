// The platform's words for names and commands, on Windows.
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"

namespace trakmer::platform {
namespace {

// Each table row holds inputs and the exact text expected, and EXPECT_EQ goes on after a mismatch,
// so one run reports every failing row, named by the streamed text.
TEST(PathInDirectory, JoinsWithABackslashUnlessTheFolderEndsInASeparator) {
  // "C:" gets no backslash: C:a.dat counts from the drive's current directory, C:\a.dat from its
  // root.
  const struct {
    const char* directory;
    const char* name;
    const char* path;
  } cases[] = {{"", "a.dat", "a.dat"},
               {"pack", "a.dat", "pack\\a.dat"},
               {"pack\\", "a.dat", "pack\\a.dat"},
               {"pack/", "a.dat", "pack/a.dat"},
               {"C:", "a.dat", "C:a.dat"},
               {"pack", "C:\\abs\\a.dat", "C:\\abs\\a.dat"},
               {"pack", "\\abs\\a.dat", "\\abs\\a.dat"}};
  for (const auto& c : cases) EXPECT_EQ(pathInDirectory(c.directory, c.name), c.path) << c.path;
}

TEST(ShellWord, QuotesWhatCmdWouldTakeApart) {
  const struct {
    const char* text;
    const char* word;
  } cases[] = {{"pack", "pack"},
               {"C:\\moj pakiet", "\"C:\\moj pakiet\""},
               {"a&b", "\"a&b\""},
               {"", "\"\""},
               {"..\\p", "..\\p"}};
  for (const auto& c : cases) EXPECT_EQ(shellWord(c.text), c.word) << c.text;
}

}  // namespace
}  // namespace trakmer::platform

// The main of every test program: the tests of GoogleTest, with the programs
// that they start speaking English unless a test chooses another language.
#include <gtest/gtest.h>

#include "testing/process.h"

int main(int argc, char** argv) {
  trakmer::platform::setProgramLocale(trakmer::platform::kEnglishLocale);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

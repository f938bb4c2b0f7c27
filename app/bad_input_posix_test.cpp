// Malformed input that only Linux and other POSIX systems can give: a module
// without read rights, and one whose every read fails.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "app/bad_input_run.h"

namespace trakmer {
namespace {

TEST_F(BadInputRun, ModuleWithoutReadPermissionStopsWith5) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads a file of mode 000";
  ASSERT_EQ(chmod(dir_.file("start.dat").c_str(), 0), 0);
  expectStop(run("0\no\n\n"), 5, "mode 000");
}

// Fails for root too: the module is a link to the program's own memory, whose
// first page is unmapped, so the first read reports an input/output error.
TEST_F(BadInputRun, ReadErrorInAModuleStopsWith100) {
  const int probe = open("/proc/self/mem", O_RDONLY);
  char byte;
  const bool failsToRead = probe >= 0 && pread(probe, &byte, 1, 0) < 0;
  if (probe >= 0) close(probe);
  if (!failsToRead) GTEST_SKIP() << "no process memory file that fails to read";
  unlink(dir_.file("start.dat").c_str());
  ASSERT_EQ(symlink("/proc/self/mem", dir_.file("start.dat").c_str()), 0);
  const ProgramRun result = run("0\no\n\n");
  EXPECT_EQ(result.err, "trakmer: start.dat: Input/output error\r\n");
  unlink(dir_.file("start.dat").c_str());
  dir_.put("start.dat", kHeader);
  expectStop(result, 100, "read error");
}

}  // namespace
}  // namespace trakmer

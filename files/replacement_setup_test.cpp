// A replacement whose set-up fails after its temporary file was made leaves
// nothing behind. Memory runs out for the write buffer: the process may use
// no more data than it has when the replacement begins.
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <new>
#include <string>

#include "files/replacement_file.h"
#include "testing/scratch_dir.h"

namespace trakmer {
namespace {

constexpr int kNoFailure = 77;

// The process's data size in bytes, from /proc/self/status; 0 when unknown.
long dataSize() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmData:", 0) == 0) return std::stol(line.substr(7)) * 1024;
  }
  return 0;
}

TEST(ReplacementFileSetUp, FailureAfterTheTemporaryFileWasMadeRemovesIt) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer's allocator does not run out of memory under a data limit";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "AddressSanitizer's allocator does not run out of memory under a data limit";
#endif
#endif
  ScratchDir dir;
  dir.put("trasa.dat", "old\r\n");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Blocks as large as the write buffer then come from fresh memory, which
    // the limit refuses; the few small ones before it still fit.
    mallopt(M_MMAP_THRESHOLD, 16 * 1024);
    const long now = dataSize();
    if (now == 0) _exit(kNoFailure);
    const rlimit limit{static_cast<rlim_t>(now + 4096), static_cast<rlim_t>(now + 4096)};
    setrlimit(RLIMIT_DATA, &limit);
    try {
      ReplacementFile file(dir.file("trasa.dat"), {1, 0x0200});
    } catch (const std::bad_alloc&) {
      _exit(0);
    }
    _exit(kNoFailure);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  // A process that ran other tests before may have freed blocks that large; CTest runs each alone.
  if (WEXITSTATUS(status) == kNoFailure) GTEST_SKIP() << "memory did not run out under the limit";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(dir.listing(), "trasa.dat");
  EXPECT_EQ(dir.get("trasa.dat"), "old\r\n");
}

}  // namespace
}  // namespace trakmer

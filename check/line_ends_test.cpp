/*
 * Checks the scan for line ends and the report made from it by comparing diagnostics, in compiler
 * style, with the exact texts expected. Each case goes through both overloads of scanLineEnds,
 * once from a scratch file and once from memory, against the same list, so the two cannot drift
 * apart.
 */
#include "check/line_ends.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "check/compiler_style.h"
#include "testing/scratch_dir.h"

namespace trakmer {
namespace {

TEST(LineEnds, TellsLineEndsTheReaderDoesNotSeeAndBytesAfterCtrlZ) {
  // The last case counts 8 bytes after the Ctrl-Z: CR LF, "lost", CR LF. In the old Mac case the
  // second bare CR is the last byte, which only endScan can count.
  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::string> findings;
  } cases[] = {
      {"DOS lines and a final Ctrl-Z", "a\r\nb\r\n\x1a", {}},
      {"Unix lines",
       "a\nb\n",
       {"m.dat:1: warning: 2 line ends are LF without CR (Unix line ends): the program reads them "
        "as ordinary characters, so lines run together and are cut at 255 characters",
        "m.dat:1: note: save the file with CR LF line ends"}},
      {"old Mac lines",
       "a\r\nb\rc\r",
       {"m.dat:2: warning: 2 line ends are CR without LF: the program reads them as line ends, "
        "other tools may not"}},
      {"data after a Ctrl-Z",
       "a\r\nb\x1a\r\nlost\r\n",
       {"m.dat:2: warning: a Ctrl-Z (character 26) ends the data here: the 8 bytes after it are "
        "never read"}},
  };
  ScratchDir dir;
  for (const auto& c : cases) {
    dir.put("m.dat", c.bytes);
    LineEnds ends;
    ASSERT_TRUE(scanLineEnds(dir.file("m.dat"), ends)) << c.name;
    CollectedDiagnostics diagnostics;
    reportLineEnds(ends, "m.dat", diagnostics);
    EXPECT_EQ(compilerStyle(diagnostics.all), c.findings) << c.name;
    // The bytes of a file held in memory tell the same.
    LineEnds held;
    scanLineEnds(std::string_view(c.bytes), held);
    CollectedDiagnostics fromHeld;
    reportLineEnds(held, "m.dat", fromHeld);
    EXPECT_EQ(compilerStyle(fromHeld.all), c.findings) << c.name;
  }
}

}  // namespace
}  // namespace trakmer

// The console on a pipe, as `trakmer ... 2>&1 | tee log` has it: no terminal,
// so the stars go out in pieces, and yet the pipe gets the bytes that a file
// gets, in the same order, the messages on standard error among them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "testing/run_program.h"
#include "testing/small_pack.h"

namespace trakmer {
namespace {

// What the program writes with `arguments` in `dir`, standard error joined to
// standard output, when that is a pipe (popen's) or, with `onFile`, a file.
std::string consoleOf(const ScratchDir& dir, const std::string& arguments, bool onFile) {
  const std::string run =
      "cd '" + dir.path() + "' && '" TRAKMER_BINARY "' " + arguments + " </dev/null";
  if (onFile) {
    const int status = std::system((run + " >console.txt 2>&1").c_str());
    EXPECT_NE(status, -1);
    const std::string console = dir.get("console.txt");
    std::filesystem::remove(dir.file("console.txt"));
    return console;
  }
  FILE* const pipe = popen((run + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return "popen failed";
  std::string console;
  char chunk[4096];
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
    console.append(chunk, got);
  pclose(pipe);
  return console;
}

TEST(ConsoleOnAPipe, ShowsWhatAFileShows) {
  const struct {
    const char* name;
    const char* ordinaryModule;  // of the small pack; none for the example pack
    const char* arguments;
    const char* ending;  // of what both show
  } cases[] = {
      {"a route of the example pack", nullptr, "-s 1 -l 60 -t o -o trasa.dat", "*\r\nseed: 1\r\n"},
      // The stars of a thousand modules come before the message that ends the run.
      {"a refusal after the stars", "//*dlugosc\t0\r\n//*stac\t0\r\n",
       "-s 1 -l 1 -t o -o trasa.dat",
       "\r\n\r\ntrakmer: 1000 modules in a row did not make the route longer (//*dlugosc 0?); no "
       "route was made\r\nseed: 1\r\n"},
      {"a stop after a module's stars", "", "-s 1 -l 1 -t o -o trasa.dat",
       "*\r\nRuntime error 002 at 0003:0101.\r\ntrakmer: zwykly.dat: No such file or "
       "directory\r\nseed: 1\r\n"},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    if (c.ordinaryModule == nullptr) {
      std::filesystem::copy(TRAKMER_EXAMPLES, dir.path(), std::filesystem::copy_options::recursive);
    } else {
      putSmallPack(dir);
      if (*c.ordinaryModule != '\0') {
        dir.put("zwykly.dat", c.ordinaryModule);
      } else {
        std::filesystem::remove(dir.file("zwykly.dat"));
      }
    }
    const std::string onFile = consoleOf(dir, c.arguments, true);
    EXPECT_TRUE(onFile.starts_with(kBanner)) << c.name << ": " << onFile;
    EXPECT_TRUE(onFile.ends_with(c.ending)) << c.name << ": " << onFile;
    EXPECT_EQ(consoleOf(dir, c.arguments, false), onFile) << c.name;
  }
}

}  // namespace
}  // namespace trakmer

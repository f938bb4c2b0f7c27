// Malformed input that only Linux and other POSIX systems can give: a module
// without read rights, and one whose every read fails.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "testing/bad_input_run.h"
#include "testing/system_files.h"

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

// Pack files that are no regular files: a FIFO that no program writes, which
// would hold an open up for ever, devices that never end and a socket. The
// run refuses each at once, and the check reports it.
TEST_F(BadInputRun, PackFileThatIsNoRegularFileIsRefusedAtOnce) {
  const std::string fifo = "not a regular file, but a pipe (FIFO)";
  const std::string device = "not a regular file, but a device";
  const std::string socket = "not a regular file, but a socket";
  const struct {
    std::string file;    // made a FIFO or a socket, or a link to `device`
    std::string target;  // the device; empty for a FIFO, "socket" for a socket
    int exitCode;
    std::string err;
    std::string finding;  // the check's line about it
  } cases[] = {
      {"moduly.dat", "", 5, "moduly.dat: " + fifo,
       "moduly.dat: error: cannot be read: " + fifo + ": the generator needs the catalogue"},
      {"start.dat", "", 5, "start.dat: " + fifo,
       "moduly.dat:2: error: module file \"start.dat\" cannot be read: " + fifo},
      {"start.dat", "/dev/zero", 5, "start.dat: " + device,
       "moduly.dat:2: error: module file \"start.dat\" cannot be read: " + device},
      {"koniec.dat", "/dev/urandom", 5, "koniec.dat: " + device,
       "moduly.dat:18: error: module file \"koniec.dat\" cannot be read: " + device},
      {"koniec.dat", "socket", 5, "koniec.dat: " + socket,
       "moduly.dat:18: error: module file \"koniec.dat\" cannot be read: " + socket},
      {"moduly.dat", "socket", 5, "moduly.dat: " + socket,
       "moduly.dat: error: cannot be read: " + socket + ": the generator needs the catalogue"},
      // The sound list is read after the route is in place.
      {"dzwieki.dat", "", 5,
       "dzwieki.dat: " + fifo + "; route trasa.dat written, dzwieki.dat unchanged",
       "dzwieki.dat: error: cannot be read: " + fifo +
           ": the generator stops after writing the route"},
      // A sound set is optional: without one that can be read, no sounds are set.
      {"dzw_osob.dat", "", 0, "dzw_osob.dat: " + fifo,
       "dzw_osob.dat: note: cannot be read: " + fifo + ": no sounds are set for stopping trains"},
  };
  for (const auto& c : cases) {
    const bool toDevice = !c.target.empty() && c.target != "socket";
    const std::string name = c.file + (c.target.empty() ? " as a FIFO" : " -> " + c.target);
    if (toDevice && access(c.target.c_str(), R_OK) != 0) continue;  // no such device here
    putGoodPack();
    const std::string path = dir_.file(c.file);
    ASSERT_EQ(unlink(path.c_str()), 0);
    if (c.target == "socket") {
      if (!platform::putSocket(path)) continue;  // a folder too deep for the name of a socket
    } else {
      ASSERT_EQ(toDevice ? symlink(c.target.c_str(), path.c_str()) : mkfifo(path.c_str(), 0600), 0);
    }
    const ProgramRun result = run("0\no\n\n");
    EXPECT_EQ(result.exitCode, c.exitCode) << name;
    EXPECT_EQ(result.err, "trakmer: " + c.err + "\r\n") << name;
    const bool routeWritten = c.file.starts_with("dzw");
    EXPECT_EQ(dir_.get("trasa.dat") == kOldRoute, !routeWritten) << name;
    if (c.file != "dzwieki.dat") {
      EXPECT_EQ(dir_.get("dzwieki.dat"), kOldSounds) << name;
    }
    EXPECT_EQ(dir_.listing(), kListing) << name;
    const ProgramRun check = runProgramWithoutInput(TRAKMER_BINARY, dir_.path(), {"--check"});
    EXPECT_EQ(check.exitCode, c.exitCode == 0 ? 0 : 1) << name;
    EXPECT_NE(check.out.find(c.finding + "\r\n"), std::string::npos) << name << ": " << check.out;
    ASSERT_EQ(unlink(path.c_str()), 0);
  }
}

// An entry that begins with "/" ends its list and is still picked: the run
// opens it, cut to 12 characters, as a name from the root of the file system.
// The check reads the same file, and its findings say how the run ends.
TEST_F(BadInputRun, EntryFromTheRootIsCheckedAsTheRunOpensIt) {
  const struct {
    std::string entry;
    std::string opened;  // the entry cut to 12 characters
    int exitCode;
  } cases[] = {
      {"/", "/", 5},                         // a directory
      {"/nonexist.dat", "/nonexist.da", 2},  // no such file
      {"/etc/passwd", "/etc/passwd", 0},     // a file, but no module: its lines are dropped
  };
  for (const auto& c : cases) {
    if (c.exitCode == 0 && access(c.opened.c_str(), R_OK) != 0) continue;  // no such file here
    putGoodPack();
    dir_.put("moduly.dat", smallCatalogue(c.entry));
    const ProgramRun result = run("0\no\n\n");
    ASSERT_EQ(result.exitCode, c.exitCode) << c.entry << ": " << result.err;
    const ProgramRun check = runProgramWithoutInput(TRAKMER_BINARY, dir_.path(), {"--check"});
    EXPECT_EQ(check.exitCode, 1) << c.entry << ": " << check.out;
    if (c.exitCode != 0) {
      // The run's own reason: "trakmer: NAME: REASON".
      const std::string reason = result.err.substr(("trakmer: " + c.opened + ": ").size());
      EXPECT_NE(check.out.find("moduly.dat:2: error: module file \"" + c.opened +
                               "\" cannot be read: " + reason),
                std::string::npos)
          << c.entry << ": " << check.out;
    } else {
      // Without a length line the route takes the module's name and start record only.
      EXPECT_NE(dir_.get("trasa.dat").find("//" + c.opened + "\r\n'z_p\t0\t0\t0\t110\t\r\n//"),
                std::string::npos);
      EXPECT_NE(check.out.find(c.opened + ":1: error: no length line"), std::string::npos)
          << check.out;
    }
  }
}

}  // namespace
}  // namespace trakmer

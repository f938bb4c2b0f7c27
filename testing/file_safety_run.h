#ifndef TRAKMER_TESTING_FILE_SAFETY_RUN_H_
#define TRAKMER_TESTING_FILE_SAFETY_RUN_H_

// Runs of the built program in the small pack, for the tests of what a run
// must leave alone.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "testing/run_program.h"
#include "testing/small_pack.h"
#include "testing/system_files.h"

namespace trakmer {

using Files = std::map<std::string, std::string>;

// The route of the small pack for a length of 0 km.
inline const std::string kSmallRoute =
    "//start.dat\r\n'z_p\t0\t0\t0\t110\t\r\n'x\t5\t\r\n"
    "//koniec.dat\r\n'z_p\t100000\t0\t0\t110\t\r\n'x\t100005\t\r\n";
// The small pack's sound list as a stopping train's run rewrites it.
inline const std::string kNewSounds = "0\tjazda.wav\t\r\n11\tosob.wav\t\r\n";

// A fixture that puts the small pack into a scratch directory and runs the program there.
class FileSafetyRun : public testing::Test {
 protected:
  void SetUp() override { putSmallPack(dir_); }

  // A run with the answers `input`.
  ProgramRun run(const std::string& input) {
    return runProgram(TRAKMER_BINARY, dir_.path(), input);
  }

  // The route of 0 km of a stopping train, saved under `name`.
  ProgramRun runWithName(const std::string& name) { return run("0\no\n" + name + "\n"); }

  // The small pack again, and nothing else.
  void resetPack() {
    for (const std::string& name : platform::entriesOf(dir_.path()))
      platform::removeTree(dir_.file(name));
    putSmallPack(dir_);
  }

  // The run refused with `message`, and every file as it was.
  void expectRefused(const ProgramRun& result, const Files& before, const std::string& message,
                     const std::string& name) {
    EXPECT_EQ(result.exitCode, 1) << name << ": " << result.err;
    EXPECT_EQ(result.err, "trakmer: " + message + "\r\n") << name;
    EXPECT_EQ(filesOf(dir_), before) << name;
  }

  // A route saved under `output` refused as the file `packFile` of the pack,
  // and every file as it was.
  void expectRefusedAsPackFile(const std::string& output, const std::string& packFile,
                               const std::string& name) {
    const Files before = filesOf(dir_);
    expectRefused(runWithName(output), before,
                  output + ": it is the same file as " + packFile +
                      ", which the program reads; no route was made",
                  name);
  }

  ScratchDir dir_;
};

}  // namespace trakmer

#endif  // TRAKMER_TESTING_FILE_SAFETY_RUN_H_

#ifndef TRAKMER_TESTING_BAD_INPUT_RUN_H_
#define TRAKMER_TESTING_BAD_INPUT_RUN_H_

// Runs of the built program on a pack with one bad file, for the tests of
// malformed input: the small pack with empty modules.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "testing/process.h"
#include "testing/run_program.h"
#include "testing/small_pack.h"

namespace trakmer {

// The header of a module of length 1 without a station.
inline const std::string kHeader = "//*dlugosc\t1\r\n//*stac\t0\r\n";

// The beginning of the stop message for `code`.
inline std::string messageOf(int code) {
  char text[32];
  std::snprintf(text, sizeof text, "Runtime error %03d at ", code);
  return text;
}

// A fixture that runs the program as trakmer_test.cpp does, in a good pack with an old route.
class BadInputRun : public testing::Test {
 protected:
  void SetUp() override { putGoodPack(); }

  // The pack that every case changes one file of, and the old route.
  void putGoodPack() {
    dir_.put("moduly.dat", smallCatalogue());
    dir_.put("start.dat", kHeader);
    dir_.put("zwykly.dat", kHeader);
    dir_.put("koniec.dat", kHeader);
    dir_.put("dzwieki.dat", kOldSounds);
    dir_.put("dzw_osob.dat", "/ zestaw\r\nosob.wav\r\n\r\n");
    dir_.put("dzw_posp.dat", "/ zestaw\r\nposp.wav\r\n\r\n");
    dir_.put("trasa.dat", kOldRoute);
  }

  // A run with the answers `input`.
  ProgramRun run(const std::string& input) {
    return runProgram(TRAKMER_BINARY, dir_.path(), input);
  }

  // The old route and sound list unchanged and nothing else left behind.
  void expectOldFiles(const std::string& name) {
    EXPECT_EQ(dir_.get("trasa.dat"), kOldRoute) << name;
    EXPECT_EQ(dir_.get("dzwieki.dat"), kOldSounds) << name;
    EXPECT_EQ(dir_.listing(), kListing) << name;
  }

  // The run stopped with `code` and its message, the old files as they were.
  void expectStop(const ProgramRun& result, int code, const std::string& name) {
    EXPECT_EQ(result.exitCode, code) << name << ": " << result.err;
    EXPECT_NE(result.out.find(messageOf(code)), std::string::npos) << name << ": " << result.out;
    EXPECT_EQ(result.err.rfind("trakmer: ", 0), 0u) << name << ": " << result.err;
    expectOldFiles(name);
  }

  static constexpr const char* kListing =
      "dzw_osob.dat dzw_posp.dat dzwieki.dat koniec.dat moduly.dat start.dat trasa.dat zwykly.dat";
  // A run that loops is ended after 10 s of processor time; anything else
  // that hangs ends the test after 120 s.
  const platform::RunawayGuard guard_{10, 120};
  ScratchDir dir_;
};

}  // namespace trakmer

#endif  // TRAKMER_TESTING_BAD_INPUT_RUN_H_

// Runs of the built program on Windows against files that a plain write may
// not change: the read-only attribute, and files that another program (the
// simulator, an editor) holds open. Nothing may be written before the stop.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "testing/run_program.h"
#include "testing/small_pack.h"
#include "testing/system_facts.h"

namespace trakmer {
namespace {

// A file of the pack opened by this test process as another program would.
class HeldOpen {
 public:
  HeldOpen(const std::string& path, DWORD share)
      : handle_(
            CreateFileA(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr)) {}
  ~HeldOpen() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  HeldOpen(const HeldOpen&) = delete;
  HeldOpen& operator=(const HeldOpen&) = delete;
  bool held() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

// The program's own part of the message for a file in use.
const std::string kInUse =
    " (the file is open in another program: close it there and run trakmer again)";

// What the message says of a read-only file `name`: how to make it writable.
std::string readOnlyHint(const std::string& name) {
  return " (the file has the attribute Read-only: clear it with the command attrib -r " + name +
         " or in the file's Properties)";
}

class WindowsRightsRun : public testing::Test {
 protected:
  void SetUp() override { putSmallPack(dir_); }
  void TearDown() override {
    for (const char* name : {"trasa.dat", "dzwieki.dat"})
      SetFileAttributesA(dir_.file(name).c_str(), FILE_ATTRIBUTE_NORMAL);
  }

  ProgramRun run() { return runProgram(TRAKMER_BINARY, dir_.path(), "0\no\n\n"); }
  void makeReadOnly(const std::string& name) {
    ASSERT_TRUE(SetFileAttributesA(dir_.file(name).c_str(), FILE_ATTRIBUTE_READONLY));
  }

  ScratchDir dir_;
};

// "trakmer: NAME: WORDS (plik jest ...)" with the system's words in between.
void expectInUse(const std::string& err, const std::string& name, const std::string& tail) {
  EXPECT_EQ(err.rfind("trakmer: " + name + ": ", 0), 0u) << err;
  const std::string end = kInUse + tail + "\r\n";
  ASSERT_GE(err.size(), end.size()) << err;
  EXPECT_EQ(err.substr(err.size() - end.size()), end) << err;
  EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
}

TEST_F(WindowsRightsRun, ReadOnlyRouteIsRefusedBeforeTheFirstModule) {
  makeReadOnly("trasa.dat");
  const auto before = filesOf(dir_);
  const ProgramRun result = run();
  EXPECT_EQ(result.exitCode, 5);
  EXPECT_EQ(result.out, kBanner + kQuestions + "Runtime error 005 at 0001:0201.\r\n");
  EXPECT_EQ(result.err, "trakmer: trasa.dat: " + platform::accessDeniedWords() +
                            readOnlyHint("trasa.dat") + "\r\n");
  EXPECT_EQ(filesOf(dir_), before);
}

TEST_F(WindowsRightsRun, ReadOnlySoundListIsRefusedBeforeItIsRead) {
  makeReadOnly("dzwieki.dat");
  const ProgramRun result = run();
  EXPECT_EQ(result.exitCode, 5);
  EXPECT_EQ(result.out.substr(result.out.rfind("Runtime")), "Runtime error 005 at 0005:0201.\r\n");
  EXPECT_EQ(result.err, "trakmer: dzwieki.dat: " + platform::accessDeniedWords() +
                            readOnlyHint("dzwieki.dat") +
                            "; route trasa.dat written, dzwieki.dat unchanged\r\n");
  EXPECT_EQ(dir_.get("dzwieki.dat"), kOldSounds);
  EXPECT_NE(dir_.get("trasa.dat"), kOldRoute);
}

// The simulator holds its route open (a C runtime's fopen shares reading and
// writing), an editor the sound list (sharing reading only), another program
// a module that it keeps to itself.
TEST_F(WindowsRightsRun, FileThatAnotherProgramHoldsOpenStopsTheRunAsInUse) {
  const struct {
    const char* file;
    DWORD share;
    const char* place;
    const char* tail;   // what the message says after the reason
    bool routeWritten;  // the stop comes after the route
  } cases[] = {
      {"trasa.dat", FILE_SHARE_READ | FILE_SHARE_WRITE, "0001:0201", "", false},
      {"dzwieki.dat", FILE_SHARE_READ, "0005:0201",
       "; route trasa.dat written, dzwieki.dat unchanged", true},
      {"start.dat", 0, "0003:0101", "", false},
  };
  for (const auto& c : cases) {
    putSmallPack(dir_);
    const auto before = filesOf(dir_);
    ProgramRun result;
    {
      const HeldOpen other(dir_.file(c.file), c.share);
      ASSERT_TRUE(other.held()) << c.file;
      result = run();
    }
    EXPECT_EQ(result.exitCode, 5) << c.file;
    const std::string stop = std::string("Runtime error 005 at ") + c.place + ".\r\n";
    if (c.routeWritten) {
      EXPECT_EQ(result.out.substr(result.out.rfind("Runtime")), stop) << c.file;
    } else {
      EXPECT_EQ(result.out, kBanner + kQuestions + stop) << c.file;
    }
    expectInUse(result.err, c.file, c.tail);
    // Every other file as it was, and no temporary file left.
    auto after = filesOf(dir_);
    if (c.routeWritten) {
      EXPECT_NE(after["trasa.dat"], kOldRoute) << c.file;
      after["trasa.dat"] = kOldRoute;
    }
    EXPECT_EQ(after, before) << c.file;
  }
}

// A program that shares every access (reading, writing and deleting) lets
// the run prepare the file, but Windows still does not replace a file that
// is open: the run stops when it puts the file in place, with the same hint.
TEST_F(WindowsRightsRun, FileOpenWithEverySharingStopsTheRunAsInUseWhenItIsReplaced) {
  const struct {
    const char* file;
    const char* place;
    const char* tail;
  } cases[] = {
      {"trasa.dat", "0001:0204", ""},
      {"dzwieki.dat", "0005:0204", "; route trasa.dat written, dzwieki.dat unchanged"},
  };
  for (const auto& c : cases) {
    putSmallPack(dir_);
    const auto before = filesOf(dir_);
    ProgramRun result;
    {
      const HeldOpen other(dir_.file(c.file),
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
      ASSERT_TRUE(other.held()) << c.file;
      result = run();
    }
    EXPECT_EQ(result.exitCode, 5) << c.file;
    EXPECT_EQ(result.out.substr(result.out.rfind("Runtime")),
              std::string("Runtime error 005 at ") + c.place + ".\r\n")
        << c.file;
    expectInUse(result.err, c.file, c.tail);
    auto after = filesOf(dir_);
    if (std::string(c.file) == "dzwieki.dat") after["trasa.dat"] = kOldRoute;
    EXPECT_EQ(after, before) << c.file;
  }
}

}  // namespace
}  // namespace trakmer

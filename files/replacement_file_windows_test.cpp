// Replacements on Windows: attributes, the read-only attribute and a file
// that another program holds open.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "files/replacement_file.h"
#include "testing/scratch_dir.h"

namespace trakmer {
namespace {

// A step is added to the second number: a failure at step 1, the preparation, shows as operation
// 0x0201.
constexpr FilePlaces kPlaces{0x0001, 0x0200};

class WindowsReplacementFile : public testing::Test {
 protected:
  std::string path(const std::string& name) const { return dir_.file(name); }
  // For a file that does not exist Windows returns a value with all bits set, so a missing file
  // counts as hidden here.
  DWORD attributes(const std::string& name) const { return GetFileAttributesA(path(name).c_str()); }

  // The stop that preparing a replacement of `name` throws; code -1 for none.
  RunTimeStop stopReplacing(const std::string& name) const {
    // Goes through the whole replacement, commit included, so the place in the stop tells how far
    // it got. The file object is destroyed before the handler runs, so the caller sees the folder
    // after the clean-up.
    try {
      ReplacementFile file(path(name), kPlaces);
      file.writer().write("new\r\n");
      file.commit();
    } catch (const RunTimeStop& stop) {
      return stop;
    }
    return RunTimeStop{-1, {}, ""};
  }

  ScratchDir dir_;
};

// The temporary file is hidden and becomes the route when it is moved, so its attribute must not
// come along. An old file that was hidden must in turn stay so.
TEST_F(WindowsReplacementFile, ReplacementIsNotHiddenButKeepsTheOldFilesAttributes) {
  {
    ReplacementFile file(path("nowa.dat"), kPlaces);
    file.commit();
  }
  EXPECT_EQ(attributes("nowa.dat") & FILE_ATTRIBUTE_HIDDEN, 0u);

  dir_.put("ukryta.dat", "old\r\n");
  ASSERT_TRUE(SetFileAttributesA(path("ukryta.dat").c_str(), FILE_ATTRIBUTE_HIDDEN));
  {
    ReplacementFile file(path("ukryta.dat"), kPlaces);
    file.writer().write("new\r\n");
    file.commit();
  }
  EXPECT_EQ(dir_.get("ukryta.dat"), "new\r\n");
  EXPECT_NE(attributes("ukryta.dat") & FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_EQ(dir_.listing(), "nowa.dat ukryta.dat");
}

TEST_F(WindowsReplacementFile, ReadOnlyFileIsRefusedWith5) {
  dir_.put("trasa.dat", "old\r\n");
  ASSERT_TRUE(SetFileAttributesA(path("trasa.dat").c_str(), FILE_ATTRIBUTE_READONLY));
  const RunTimeStop stop = stopReplacing("trasa.dat");
  EXPECT_EQ(stop.code, kAccessDenied);
  EXPECT_EQ(stop.place.operation, 0x0201);
  // Windows does not delete a file marked read-only by a plain call, so the mark is taken off
  // before the scratch folder ends.
  SetFileAttributesA(path("trasa.dat").c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(dir_.get("trasa.dat"), "old\r\n");
  EXPECT_EQ(dir_.listing(), "trasa.dat");
}

// The simulator keeps the route open while it drives it; a C runtime's fopen
// shares reading and writing but not deleting, and some programs share less.
TEST_F(WindowsReplacementFile, FileHeldOpenByAnotherProgramIsRefusedAsInUse) {
  // None of the three modes shares deletion, which moving another file over this one needs. Even
  // the most generous, reading and writing shared, must therefore be refused, and already at the
  // preparation, before anything is written.
  for (const DWORD share :
       {DWORD{FILE_SHARE_READ | FILE_SHARE_WRITE}, DWORD{FILE_SHARE_READ}, DWORD{0}}) {
    dir_.put("trasa.dat", "old\r\n");
    const HANDLE held = CreateFileA(path("trasa.dat").c_str(), GENERIC_READ, share, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const RunTimeStop stop = stopReplacing("trasa.dat");
    // Closed before the checks: with a share mode of 0 the old bytes could not be read back while
    // the handle is open, nor the file put afresh in the next round.
    CloseHandle(held);
    EXPECT_EQ(stop.code, kAccessDenied) << share;
    EXPECT_EQ(stop.place.operation, 0x0201) << share;
    EXPECT_NE(std::string(stop.what()).find("(the file is open in another program: close it there"),
              std::string::npos)
        << stop.what();
    EXPECT_EQ(dir_.get("trasa.dat"), "old\r\n") << share;
    EXPECT_EQ(dir_.listing(), "trasa.dat") << share;
  }
}

// Windows finds DZWIEKI.DAT under the lower-case name too. A replacement that took the spelling it
// was given would leave "dzwieki.dat" in the listing.
TEST_F(WindowsReplacementFile, NameIsKeptWithItsLetterCaseOnDisk) {
  dir_.put("DZWIEKI.DAT", "old\r\n");
  {
    ReplacementFile file(path("dzwieki.dat"), kPlaces);
    file.writer().write("new\r\n");
    file.commit();
  }
  EXPECT_EQ(dir_.listing(), "DZWIEKI.DAT");
  EXPECT_EQ(dir_.get("DZWIEKI.DAT"), "new\r\n");
}

}  // namespace
}  // namespace trakmer

/*
 * Runs ReplacementFile on real files in a scratch folder and on devices, checking what stands
 * under the name before commit, after it and without it, and which code and place a failed
 * preparation reports. The fixture gives every test a folder of its own. Tests that look at the
 * folder afterwards keep the replacement in an inner block, so that its destructor has already run
 * by then.
 */
#include "files/replacement_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testing/scratch_dir.h"
#include "testing/system_facts.h"

namespace trakmer {
namespace {

constexpr FilePlaces kPlaces{0x0001, 0x0200};

class ReplacementFileTest : public testing::Test {
 protected:
  std::string path(const std::string& name) const { return dir_.file(name); }
  void put(const std::string& name, const std::string& bytes) const { dir_.put(name, bytes); }
  std::string get(const std::string& name) const { return dir_.get(name); }
  // Counts whatever is in the folder, hidden names included, so a temporary file left behind makes
  // the count 2 instead of 1.
  int entries() const {
    return static_cast<int>(std::distance(std::filesystem::directory_iterator(dir_.path()), {}));
  }

  ScratchDir dir_;
};

TEST_F(ReplacementFileTest, OldFileStaysUntilTheNewOneIsComplete) {
  put("trasa.dat", "old\r\n");
  {
    ReplacementFile file(path("trasa.dat"), kPlaces);
    file.writer().write("new\r\n");
    // Without the flush the new bytes might still sit in the writer, and finding the old ones
    // would prove little.
    file.writer().flush();
    EXPECT_EQ(get("trasa.dat"), "old\r\n");
    file.commit();
  }
  EXPECT_EQ(get("trasa.dat"), "new\r\n");
  EXPECT_EQ(entries(), 1);
}

TEST_F(ReplacementFileTest, UncommittedFileLeavesNothingBehind) {
  put("trasa.dat", "old\r\n");
  {
    ReplacementFile file(path("trasa.dat"), kPlaces);
    file.writer().write("partial");
    file.writer().flush();
  }
  EXPECT_EQ(get("trasa.dat"), "old\r\n");
  EXPECT_EQ(entries(), 1);
}

TEST_F(ReplacementFileTest, FailuresToCreateGiveTheirCodes) {
  std::filesystem::create_directory(path("folder"));
  const struct {
    std::string name;
    int code;
  } cases[] = {
      {path("nodir/trasa.dat"), kPathNotFound},
      {path("folder"), kAccessDenied},
  };
  for (const auto& c : cases) {
    // Stays -1 when the constructor throws nothing, so a wrongly accepted name fails the
    // comparison below.
    int code = -1;
    try {
      ReplacementFile file(c.name, kPlaces);
    } catch (const RunTimeStop& stop) {
      code = stop.code;
      EXPECT_EQ(stop.place.operation, 0x0201);
    }
    EXPECT_EQ(code, c.code) << c.name;
  }
}

TEST_F(ReplacementFileTest, DeviceIsWrittenDirectly) {
  {
    ReplacementFile file(platform::nullDevice(), kPlaces);
    file.writer().write("line\r\n");
    file.commit();
  }
  // An empty name means that the system has no such device; the null device has been tried by
  // then.
  const std::string full = platform::alwaysFullDevice();
  if (full.empty()) GTEST_SKIP() << "no device here that is always full";
  StopPlace place;
  try {
    ReplacementFile file(full, kPlaces);
    file.writer().write("line\r\n");
    file.commit();
  } catch (const RunTimeStop& stop) {
    place = stop.place;
    EXPECT_EQ(stop.code, kDiskWriteError);
  }
  EXPECT_EQ(place.operation, 0x0202);  // the write itself, not a temporary file put in place
}

}  // namespace
}  // namespace trakmer

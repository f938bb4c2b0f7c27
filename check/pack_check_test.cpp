#include "check/pack_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "check/compiler_style.h"
#include "platform/test_facts.h"
#include "routeline/scratch_dir.h"

namespace trakmer {
namespace {

class PackCheckTest : public testing::Test {
 protected:
  void SetUp() override {
    oldDirectory_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
  }
  void TearDown() override { std::filesystem::current_path(oldDirectory_); }

  std::vector<std::string> check(int& filesRead) {
    CollectedDiagnostics diagnostics;
    filesRead = checkPack(diagnostics);
    return compilerStyle(diagnostics.all);
  }

  ScratchDir dir_;

 private:
  std::filesystem::path oldDirectory_;
};

TEST_F(PackCheckTest, ExamplePackChecksClean) {
  for (const auto& file : std::filesystem::directory_iterator(TRAKMER_EXAMPLES))
    std::filesystem::copy_file(file.path(), dir_.file(file.path().filename().string()));
  int filesRead = 0;
  EXPECT_EQ(check(filesRead), std::vector<std::string>{});
  EXPECT_EQ(filesRead, 23);  // the catalogue, 19 modules and three sound files
}

TEST_F(PackCheckTest, FilesThatCannotBeReadAreNamedWhereTheyAreNeeded) {
  std::string catalogue;
  for (int k = 1; k <= 8; ++k) {
    catalogue += "// " + std::to_string(k) + "\r\n" +
                 (k == 3 ? std::string("brak.dat\r\nStart.DAT\r\nbrak.dat\r\n") : "start.dat\r\n") +
                 "\r\n";
  }
  dir_.put("moduly.dat", catalogue);
  dir_.put("start.dat", "//*dlugosc\t1\r\n//*stac\t0\r\n");
  dir_.put("dzw_osob.dat", "/ a\r\nx.wav\r\n\r\n");
  int filesRead = 0;
  const std::vector<std::string> found = check(filesRead);
  const std::string missing = platform::noSuchFileWords();
  std::vector<std::string> expected = {
      "moduly.dat:8: error: module file \"brak.dat\" cannot be read: " + missing,
      "moduly.dat:8: note: also named at line 10",
      "moduly.dat:10: note: \"brak.dat\" is listed twice in list 3 (ordinary modules, family 0) "
      "(also line 8): it is picked twice as often",
      "dzwieki.dat: error: cannot be read: " + missing +
          ": the generator stops after writing the route",
      "dzw_posp.dat: note: cannot be read: " + missing + ": no sounds are set for fast trains"};
  // Where the system itself ignores letter case, the name is simply found.
  if (!dir_.ignoresLetterCase()) {
    expected.insert(expected.begin() + 2,
                    "moduly.dat:9: warning: module file \"Start.DAT\" is found as \"start.dat\" "
                    "only by ignoring letter case: that works on Windows, and on Linux only "
                    "thanks to that rule");
  }
  EXPECT_EQ(found, expected);
  EXPECT_EQ(filesRead,
            4);  // the catalogue, start.dat twice (as itself and ignoring case), a sound set
}

}  // namespace
}  // namespace trakmer

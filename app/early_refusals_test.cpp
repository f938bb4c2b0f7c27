// What a run can tell before its questions is told there, so that no answer
// is wasted: a module of --with that the catalogue lacks, and a folder of -C
// without moduly.dat, named with where the pack may be. The same on every
// system; also run in a Polish wine prefix.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/platform.h"
#include "testing/run_program.h"
#include "testing/small_pack.h"
#include "testing/system_facts.h"

namespace trakmer {
namespace {

class EarlyRefusal : public testing::Test {
 protected:
  void SetUp() override { putSmallPack(dir_); }

  ProgramRun run(const std::vector<std::string>& arguments) {
    return runProgram(TRAKMER_BINARY, dir_.path(), "1\no\n\n", arguments);
  }

  ScratchDir dir_;
};

TEST_F(EarlyRefusal, WithOfAModuleTheCatalogueLacksIsRefusedBeforeTheFirstQuestion) {
  const auto before = filesOf(dir_);
  const ProgramRun result = run({"-s", "3", "--with", "nowy.dat"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, kBanner + "seed: 3\r\n");
  EXPECT_EQ(result.err,
            "trakmer: there is no module nowy.dat in moduly.dat; no route was made\r\n");
  EXPECT_EQ(filesOf(dir_), before);
  // A module that it has still gets its route, the questions asked as before.
  const ProgramRun taken = run({"-s", "3", "--with", "zwykly.dat"});
  EXPECT_EQ(taken.exitCode, 0) << taken.err;
  EXPECT_EQ(taken.out.rfind(kBanner + kQuestions, 0), 0u) << taken.out;
}

// The folder of -C is named, as a double-click's is, and before the questions.
TEST_F(EarlyRefusal, FolderOfDirectoryOptionWithoutCatalogueIsNamedWithWhereThePackIs) {
  ASSERT_TRUE(std::filesystem::create_directory(dir_.file("pusty")));
  const std::string folder = platform::pathInDirectory(dir_.path(), "pusty");
  const std::string missing = "trakmer: moduly.dat: " + platform::noSuchFileWords() +
                              " (looked for in the folder " + folder + ")";
  const ProgramRun alone = run({"-s", "3", "-C", "pusty"});
  EXPECT_EQ(alone.exitCode, 2);
  EXPECT_EQ(alone.out, kBanner + "Runtime error 002 at 0001:0101.\r\nseed: 3\r\n");
  EXPECT_EQ(alone.err, missing + "\r\n");

  // A pack in a folder there, as beside the program right after unpacking.
  ASSERT_TRUE(std::filesystem::create_directory(dir_.file("pusty/examples")));
  dir_.put("pusty/examples/moduly.dat", smallCatalogue());
  const ProgramRun beside = run({"-s", "3", "-C", "pusty"});
  EXPECT_EQ(beside.exitCode, 2);
  EXPECT_EQ(beside.err, missing +
                            "; moduly.dat is in the folder examples: move the program into that "
                            "folder and start it there (or add the option -C examples)\r\n");
  EXPECT_FALSE(dir_.has("pusty/trasa.dat"));
}

}  // namespace
}  // namespace trakmer

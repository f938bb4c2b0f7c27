// What a run in a window of its own writes there: its last line, lines broken
// at blanks to the window's width, and what a file dragged onto it stands for.
#include "app/own_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "testing/scratch_dir.h"

namespace trakmer {
namespace {

// A line may hold one character less than the width: the 11 characters stay whole at 12 and break
// at 11. Width 0 turns breaking off.
TEST(Wrapped, BreaksAtBlanksIntoLinesShorterThanTheWindow) {
  const struct {
    const char* line;
    std::size_t width;
    const char* text;
  } cases[] = {
      {"aaa bbb ccc", 0, "aaa bbb ccc"},
      {"aaa bbb ccc", 12, "aaa bbb ccc"},
      {"aaa bbb ccc", 11, "aaa bbb\r\nccc"},
      {"aaa bbb ccc", 6, "aaa\r\nbbb\r\nccc"},
      {"aaa bbb ccc", 8, "aaa bbb\r\nccc"},
      // A word as long as the window stands alone; the console breaks it.
      {"x abcdefghij y", 5, "x\r\nabcdefghij\r\ny"},
      {"abcdefghij", 5, "abcdefghij"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(wrapped(c.line, c.width), c.text) << c.line << " " << c.width;
}

TEST(WrappedLines, BreaksEachLineButPassesTextFlushedBeforeItsEnd) {
  std::ostringstream screen;
  WrappedLines wrapping(screen, 12);
  std::ostream err(&wrapping);
  // The 20 characters break at index 8, because a cut at the next blank, index 12, would leave a
  // line as wide as the window. The remaining 11 fit.
  err << "trakmer: aaa bbb ccc\r\n" << std::flush;
  // A progress line, overwritten in place and cleared.
  err << "\rdry runs: 1 of 80 (1%)" << std::flush << "\r          \r" << std::flush;
  // The text flushed before ended in a carriage return, so this counts as a new line and is broken
  // again; after a flush in mid-line it would pass whole.
  err << "trakmer: ddd eee\r\n" << std::flush;
  EXPECT_EQ(screen.str(),
            "trakmer:\r\naaa bbb ccc\r\n\rdry runs: 1 of 80 (1%)\r          \rtrakmer:\r\nddd "
            "eee\r\n");
}

TEST(OwnWindowLastLine, SaysWhatWasWrittenOrTheCodeOfWhatWentWrong) {
  const struct {
    CommandAnswer answer;
    int code;
    const char* written;
    const char* line;
  } cases[] = {
      {CommandAnswer::run, 0, "trasa.dat", "Route written to trasa.dat."},
      {CommandAnswer::plot, 0, "trasa.svg", "Picture written to trasa.svg."},
      {CommandAnswer::run, 2, "", "Error (code 2)."},
      {CommandAnswer::check, 0, "", "Pack checked: no errors."},
      {CommandAnswer::check, 1, "", "Pack checked: the errors are told above."},
      {CommandAnswer::check, 2, "", "Error (code 2)."},
      {CommandAnswer::run, 0, "", "Done."},
  };
  // Width 0 keeps each message on one line, so these rows test the wording alone.
  for (const auto& c : cases) {
    EXPECT_EQ(ownWindowLastLine({c.answer, c.code, c.written}, 0),
              std::string(c.line) + " Press Enter to close the window.\r\n")
        << c.line;
  }
  // At width 30 the search starts at index 29, inside the word "to", so the cut falls at the blank
  // after Enter, index 27.
  EXPECT_EQ(ownWindowLastLine({CommandAnswer::run, 5, ""}, 30),
            "Error (code 5). Press Enter\r\nto close the window.\r\n");
}

TEST(ArgumentsForDragged, APackIsCheckedAndAnyOtherFileDrawn) {
  ScratchDir dir;
  std::filesystem::create_directory(dir.file("pakiet"));
  const std::string pack = platform::pathInDirectory(dir.path(), "pakiet");
  const std::string catalogue = platform::pathInDirectory(pack, "MODULY.DAT");
  const std::string route = platform::pathInDirectory(pack, "trasa.dat");
  // Empty files are enough, since the choice rests on name and kind; the capitals show that the
  // catalogue is matched whatever its case.
  dir.put("pakiet/MODULY.DAT", "");
  dir.put("pakiet/trasa.dat", "");
  EXPECT_EQ(argumentsForDragged(pack), (std::vector<std::string>{"--check", "-C", pack}));
  // The folder is passed on with its separator, hence one character more than pack.
  EXPECT_EQ(argumentsForDragged(catalogue),
            (std::vector<std::string>{"--check", "-C", catalogue.substr(0, pack.size() + 1)}));
  EXPECT_EQ(argumentsForDragged(route), (std::vector<std::string>{"--plot", route}));
  EXPECT_TRUE(isDraggedFile({route}));
  // A second argument makes it an ordinary command line, even though the first names a file.
  EXPECT_FALSE(isDraggedFile({route, "-q"}));
  EXPECT_FALSE(isDraggedFile({platform::pathInDirectory(pack, "brak.dat")}));
}

}  // namespace
}  // namespace trakmer

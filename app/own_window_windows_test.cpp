// The program alone in a console window of its own, as a double-click or a
// file dragged onto it starts it: its last line says how the run went and the
// window waits for Enter. In a Command Prompt nothing changes.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "app/console_window.h"
#include "app/run_program.h"
#include "app/small_pack.h"
#include "platform/test_facts.h"

namespace trakmer {
namespace {

const std::wstring kCloseWith = L" Press Enter to close the window.";

std::wstring wide(const std::string& text) {
  std::wstring result(text.size() * 2 + 1, L'\0');
  const int size = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                       result.data(), static_cast<int>(result.size()));
  result.resize(static_cast<std::size_t>(size > 0 ? size : 0));
  return result;
}

std::string programWith(const std::string& arguments) {
  return std::string("\"") + TRAKMER_BINARY + "\"" + (arguments.empty() ? "" : " " + arguments);
}

class OwnWindowRun : public testing::Test {
 protected:
  void SetUp() override {
    if (!consoleWindowsShow())
      GTEST_SKIP() << "a new console gets no window here (wine without a display): run the "
                      "tests under Xvfb";
    putSmallPack(dir_);
  }

  // Starts the program with `arguments` alone in a new console, joins it once
  // the program has titled its window, and waits until its screen ends with
  // `lastLine`; the program still waits after that.
  void expectLastLineAndWait(ConsoleWindow& window, const std::wstring& lastLine) {
    ASSERT_TRUE(window.started());
    ASSERT_TRUE(window.titled()) << "no window titled Trakmer 1.91";
    ASSERT_TRUE(window.join());
    EXPECT_TRUE(ConsoleWindow::poll(20000, [&] { return window.lastLine() == lastLine; }))
        << window.screen();
    Sleep(500);
    EXPECT_TRUE(window.running()) << "the window did not wait for Enter";
  }

  ScratchDir dir_;
};

TEST_F(OwnWindowRun, SaysWhatItWroteAndWaitsForEnter) {
  ConsoleWindow window(programWith("-s 1 -l 3 -t o -o trasa.dat"), dir_.path(), "Trakmer 1.91");
  expectLastLineAndWait(window, L"Route written to trasa.dat." + kCloseWith);
  EXPECT_EQ(window.pressEnterUntilItEnds(), 0u);
  // The same route as from a Command Prompt.
  const std::string route = dir_.get("trasa.dat");
  putSmallPack(dir_);
  EXPECT_EQ(runProgram(TRAKMER_BINARY, dir_.path(), "3\no\n\n", {"-s", "1"}).exitCode, 0);
  EXPECT_EQ(dir_.get("trasa.dat"), route);
}

// A double-click in a folder without the pack stops before the three questions.
TEST_F(OwnWindowRun, LooksForTheCatalogueBeforeTheQuestions) {
  DeleteFileA(dir_.file("moduly.dat").c_str());
  ConsoleWindow window(programWith(""), dir_.path(), "Trakmer 1.91");
  expectLastLineAndWait(
      window, L"Error (code 2): moduly.dat: " + wide(platform::noSuchFileWords()) +
                  L" (looked for in the folder " + wide(dir_.path()) + L")." + kCloseWith);
  EXPECT_EQ(window.screen().find(L"Jak dluga"), std::wstring::npos) << "a question was asked";
  EXPECT_EQ(window.pressEnterUntilItEnds(), 2u);
}

TEST_F(OwnWindowRun, AFileDraggedOntoTheProgramIsToldWhatItTakes) {
  const std::string dragged = dir_.file("trasa.dat");
  ConsoleWindow window(programWith("\"" + dragged + "\""), dir_.path(), "Trakmer 1.91");
  ASSERT_TRUE(window.titled());
  ASSERT_TRUE(window.join());
  EXPECT_TRUE(ConsoleWindow::poll(20000, [&] {
    return window.lastLine().ends_with(L"trakmer /? in a Command Prompt." + kCloseWith);
  })) << window.screen();
  EXPECT_NE(window.screen().find(L"trakmer: " + wide(dragged) +
                                 L": trakmer opens no file dragged onto it."),
            std::wstring::npos);
  EXPECT_TRUE(window.running());
  EXPECT_EQ(window.pressEnterUntilItEnds(), 64u);
  EXPECT_EQ(dir_.get("trasa.dat"), kOldRoute);
}

// In a Command Prompt the console has two programs: the run ends as it always did.
TEST_F(OwnWindowRun, InACommandPromptNothingChanges) {
  // From the pack's folder, as the README says; cmd takes no name of wine's Linux side.
  ASSERT_TRUE(CopyFileA(TRAKMER_BINARY, dir_.file("trakmer.exe").c_str(), FALSE));
  ConsoleWindow window("cmd.exe /c trakmer.exe -q -s 1 -l 3 -t o -o trasa.dat", dir_.path(), "");
  ASSERT_TRUE(window.started());
  EXPECT_EQ(window.endsByItself(), 0u);
  EXPECT_NE(dir_.get("trasa.dat"), kOldRoute);
}

}  // namespace
}  // namespace trakmer

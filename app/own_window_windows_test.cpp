// The program alone in a console window of its own, as a double-click or a
// file dragged onto it starts it: it looks at its files before the questions,
// its last line says how the run went and the window waits for Enter. In a
// Command Prompt nothing changes but a line for a picture written.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/platform.h"
#include "testing/console_window.h"
#include "testing/run_program.h"
#include "testing/small_pack.h"
#include "testing/system_facts.h"
#include "testing/system_files.h"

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

// The system's words of the tests' facts, in the code page that they give them in.
std::wstring wideWords(const std::string& words) {
  std::wstring result(words.size() + 1, L'\0');
  const UINT page = GetConsoleOutputCP() != 0 ? GetConsoleOutputCP() : CP_OEMCP;
  const int size = MultiByteToWideChar(page, 0, words.data(), static_cast<int>(words.size()),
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

// The screen's text with its lines joined by blanks, as one message reads.
std::wstring joined(std::wstring text) {
  for (wchar_t& c : text) {
    if (c == L'\n') c = L' ';
  }
  return text;
}

// A double-click in a folder without the pack stops before the three
// questions; its message shows once, broken at blanks to the window.
TEST_F(OwnWindowRun, LooksForTheCatalogueBeforeTheQuestions) {
  DeleteFileA(dir_.file("moduly.dat").c_str());
  ConsoleWindow window(programWith(""), dir_.path(), "Trakmer 1.91");
  expectLastLineAndWait(window, L"Error (code 2)." + kCloseWith);
  const std::wstring message = L"trakmer: moduly.dat: " + wideWords(platform::noSuchFileWords()) +
                               L" (looked for in the folder " + wide(dir_.path()) + L")";
  const std::wstring text = joined(window.screen());
  EXPECT_NE(text.find(message + L" Error (code 2)."), std::wstring::npos) << window.screen();
  EXPECT_EQ(text.find(message), text.rfind(message)) << "shown twice: " << window.screen();
  EXPECT_FALSE(window.anyRowFull()) << "a word broken at the window's edge: " << window.screen();
  EXPECT_EQ(window.screen().find(L"Jak dluga"), std::wstring::npos) << "a question was asked";
  EXPECT_EQ(window.pressEnterUntilItEnds(), 2u);
}

// Started from inside the zip, or beside the unpacked example pack: what to do.
TEST_F(OwnWindowRun, SaysWhereThePackIsWhenItIsNotHere) {
  const struct {
    const char* folder;  // where the program is started
    const wchar_t* hint;
  } cases[] = {
      {"Temp1_trakmer-1.91-windows-x86_64.zip",
       L"; the program was started from inside a zip archive: unpack it (in Explorer: "
       L"right-click, Extract All) and start trakmer.exe from the unpacked folder "},
      {"trakmer-1.91-windows-x86_64",
       L"; moduly.dat is in the folder examples: move the program into that folder and start it "
       L"there (or add the option -C examples) "},
  };
  ASSERT_TRUE(CreateDirectoryA(dir_.file("trakmer-1.91-windows-x86_64").c_str(), nullptr));
  ASSERT_TRUE(
      CreateDirectoryA(dir_.file("trakmer-1.91-windows-x86_64\\examples").c_str(), nullptr));
  dir_.put("trakmer-1.91-windows-x86_64\\examples\\moduly.dat", smallCatalogue());
  ASSERT_TRUE(CreateDirectoryA(dir_.file(cases[0].folder).c_str(), nullptr));
  for (const auto& c : cases) {
    ConsoleWindow window(programWith(""), dir_.file(c.folder), "Trakmer 1.91");
    expectLastLineAndWait(window, L"Error (code 2)." + kCloseWith);
    EXPECT_NE(joined(window.screen()).find(c.hint), std::wstring::npos) << window.screen();
    EXPECT_FALSE(window.anyRowFull()) << window.screen();
    EXPECT_EQ(window.pressEnterUntilItEnds(), 2u) << c.folder;
  }
}

// A pack copied from a CD keeps its files read-only; the simulator may hold
// dzwieki.dat open: told before the questions, with what to do.
TEST_F(OwnWindowRun, ASoundListThatMayNotBeWrittenIsToldBeforeTheQuestions) {
  const std::string sounds = dir_.file("dzwieki.dat");
  {
    ASSERT_TRUE(SetFileAttributesA(sounds.c_str(), FILE_ATTRIBUTE_READONLY));
    ConsoleWindow window(programWith(""), dir_.path(), "Trakmer 1.91");
    expectLastLineAndWait(window, L"Error (code 5)." + kCloseWith);
    EXPECT_NE(
        joined(window.screen())
            .find(L"Runtime error 005 at 0005:0201. trakmer: dzwieki.dat: " +
                  wideWords(platform::accessDeniedWords()) +
                  L" (the file has the attribute Read-only: clear it with the command attrib -r "
                  L"dzwieki.dat or in the file's Properties) Error"),
        std::wstring::npos)
        << window.screen();
    EXPECT_EQ(window.screen().find(L"Jak dluga"), std::wstring::npos) << "a question was asked";
    EXPECT_EQ(window.pressEnterUntilItEnds(), 5u);
    SetFileAttributesA(sounds.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
  const HANDLE held = CreateFileA(sounds.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  ConsoleWindow window(programWith(""), dir_.path(), "Trakmer 1.91");
  expectLastLineAndWait(window, L"Error (code 5)." + kCloseWith);
  EXPECT_NE(joined(window.screen())
                .find(L"(the file is open in another program: close it there and run trakmer "
                      L"again)"),
            std::wstring::npos)
      << window.screen();
  EXPECT_EQ(window.screen().find(L"Jak dluga"), std::wstring::npos) << "a question was asked";
  EXPECT_EQ(window.pressEnterUntilItEnds(), 5u);
  CloseHandle(held);
  EXPECT_EQ(dir_.get("dzwieki.dat"), kOldSounds);
  EXPECT_EQ(dir_.get("trasa.dat"), kOldRoute);
}

// A route or module dragged onto the program gets its picture beside it; a
// pack's folder or its moduly.dat, the check of that pack.
TEST_F(OwnWindowRun, AFileDraggedOntoTheProgramIsDrawnOrItsPackChecked) {
  ASSERT_EQ(
      runProgram(TRAKMER_BINARY, dir_.path(), "", {"-q", "-s", "1", "-l", "3", "-t", "o"}).exitCode,
      0);
  const std::string pack = platform::pathInDirectory(dir_.path(), "examples");
  ASSERT_TRUE(CreateDirectoryA(pack.c_str(), nullptr));
  for (const std::string& name : platform::entriesOf(TRAKMER_EXAMPLES)) {
    ASSERT_TRUE(CopyFileA((std::string(TRAKMER_EXAMPLES) + "/" + name).c_str(),
                          platform::pathInDirectory(pack, name).c_str(), TRUE));
  }
  const struct {
    std::string dragged;
    std::wstring lastLine;
    std::string written;  // the picture beside it, or "" for a check
  } cases[] = {
      {platform::pathInDirectory(dir_.path(), "trasa.dat"),
       L"Picture written to " + wide(platform::pathInDirectory(dir_.path(), "trasa.svg")) + L".",
       "trasa.svg"},
      {platform::pathInDirectory(pack, "stacja1a.dat"),
       L"Picture written to " + wide(platform::pathInDirectory(pack, "stacja1a.svg")) + L".",
       "examples/stacja1a.svg"},
      {pack, L"Pack checked: no errors.", ""},
      {platform::pathInDirectory(pack, "moduly.dat"), L"Pack checked: no errors.", ""},
  };
  for (const auto& c : cases) {
    ConsoleWindow window(programWith("\"" + c.dragged + "\""), dir_.path(), "Trakmer 1.91");
    ASSERT_TRUE(window.titled()) << c.dragged;
    ASSERT_TRUE(window.join()) << c.dragged;
    EXPECT_TRUE(ConsoleWindow::poll(20000, [&] {
      return joined(window.screen()).ends_with(c.lastLine + kCloseWith);
    })) << window.screen();
    if (c.written.empty()) {
      EXPECT_NE(window.screen().find(L"23 files read, 0 errors, 0 warnings"), std::wstring::npos)
          << window.screen();
    } else {
      EXPECT_TRUE(dir_.has(c.written)) << c.dragged;
    }
    EXPECT_TRUE(window.running()) << "the window did not wait for Enter";
    EXPECT_EQ(window.pressEnterUntilItEnds(), 0u) << c.dragged;
  }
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

// In a Command Prompt, where no last line of a window tells it, --plot and
// --profile say in one line what they wrote.
TEST_F(OwnWindowRun, InACommandPromptAPictureSaysWhereItWasWritten) {
  ASSERT_TRUE(CopyFileA(TRAKMER_BINARY, dir_.file("trakmer.exe").c_str(), FALSE));
  ConsoleWindow window(
      "cmd.exe /k \"trakmer.exe -q -s 1 -l 3 -t o -o trasa.dat --profile r.svg & trakmer.exe "
      "--plot "
      "trasa.dat\"",
      dir_.path(), "");
  ASSERT_TRUE(window.started());
  ASSERT_TRUE(ConsoleWindow::poll(20000, [&] { return window.join(); }));
  EXPECT_TRUE(ConsoleWindow::poll(20000, [&] {
    const std::wstring text = window.screen();
    return text.find(L"trakmer: picture written to r.svg\n") != std::wstring::npos &&
           text.find(L"trakmer: picture written to trasa.svg\n") != std::wstring::npos;
  })) << window.screen();
  EXPECT_TRUE(dir_.has("r.svg"));
}

}  // namespace
}  // namespace trakmer

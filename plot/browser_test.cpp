// A real browser renders the picture of a route that the built program makes
// from the example pack: headless Chromium takes a screenshot, and the test
// looks at its pixels. Skipped where Chromium or libpng is missing. With
// TRAKMER_PROFILE_PNG set, the screenshot is also copied there (the README's
// picture is made so).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/run_program.h"
#include "plot/plot_layout.h"
#include "plot/plot_testing.h"
#include "plot/run_plot.h"

#ifdef TRAKMER_HAVE_LIBPNG
#include <png.h>
#endif

namespace trakmer {
namespace {

// Chromium as Debian installs it, found on PATH.
std::string findChromium() {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path != nullptr ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const std::filesystem::path candidate = std::filesystem::path(dir) / "chromium";
    if (std::filesystem::exists(candidate)) return candidate.string();
  }
  return "";
}

// Chromium refuses to start as root without --no-sandbox, and users are not
// root. The effective user id is read from the process's status file where
// the system has one; elsewhere the run counts as not root.
bool runningAsRoot() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("Uid:", 0) != 0) continue;
    std::istringstream ids(line.substr(4));
    long real = -1;
    long effective = -1;
    ids >> real >> effective;
    return effective == 0;
  }
  return false;
}

struct Picture {
  unsigned width = 0;
  unsigned height = 0;
  std::vector<unsigned char> rgb;
};

bool readPng(const std::string& file, Picture& picture) {
#ifdef TRAKMER_HAVE_LIBPNG
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) return false;
  picture.width = image.width;
  picture.height = image.height;
  return true;
#else
  (void)file;
  (void)picture;
  return false;
#endif
}

// The command that has headless Chromium do `what` ("--screenshot=FILE" or
// "--dump-dom") with the picture `svg`, in a window of the picture's size.
std::string chromiumCommand(const std::string& chromium, const ScratchDir& dir,
                            const std::string& svg, int height, const std::string& what) {
  return "\"" + chromium + "\" --headless --disable-gpu --disable-quic --no-first-run" +
         " --disable-background-networking --disable-component-update --disable-sync" +
         (runningAsRoot() ? " --no-sandbox" : "") +
         " --hide-scrollbars --force-device-scale-factor=1 --force-color-profile=srgb" +
         " --user-data-dir=\"" + dir.file("profil-chromium") + "\"" +
         " --window-size=" + std::to_string(static_cast<int>(kPictureWidth)) + "," +
         std::to_string(height) + " " + what + " \"file://" + svg + "\"";
}

// Skips where there is no Chromium or no PNG reader; else `chromium` is the one to run.
class BrowserRendering : public testing::Test {
 protected:
  void SetUp() override {
#ifndef TRAKMER_HAVE_LIBPNG
    GTEST_SKIP() << "libpng is missing (Debian: apt-get install libpng-dev)";
#endif
    chromium = findChromium();
    if (chromium.empty())
      GTEST_SKIP() << "chromium is not on PATH (Debian: apt-get install chromium)";
  }
  std::string chromium;
};

TEST_F(BrowserRendering, ChromiumDrawsTheStepLineOfAnExampleRoute) {
  ScratchDir dir;
  std::filesystem::copy(TRAKMER_EXAMPLES, dir.path());
  const ProgramRun generation = runProgram(TRAKMER_BINARY, dir.path(), "12\np\n\n");
  ASSERT_EQ(generation.exitCode, 0) << generation.err;
  PlotRequest request;
  request.routePath = dir.file("trasa.dat");
  request.train = PlotTrain::fast;
  std::ostringstream out, err;
  ASSERT_EQ(runPlot(request, out, err), 0) << err.str();

  TextReader route(dir.file("trasa.dat"), {});
  const PlotLayout layout = makePlotLayout(readRouteProfile(route));
  const int width = static_cast<int>(kPictureWidth);
  const int height = static_cast<int>(layout.height);
  const std::string command = chromiumCommand(chromium, dir, dir.file("trasa.svg"), height,
                                              "--screenshot=\"" + dir.file("trasa.png") + "\"") +
                              " >\"" + dir.file("chromium.log") + "\" 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << dir.get("chromium.log");

  Picture picture;
  ASSERT_TRUE(readPng(dir.file("trasa.png"), picture)) << dir.get("chromium.log");
  EXPECT_EQ(picture.width, static_cast<unsigned>(width));
  EXPECT_EQ(picture.height, static_cast<unsigned>(height));
  // The step line runs through the whole plot area of the one row.
  const unsigned long colour = std::stoul(std::string(kSpeedLineColour.substr(1)), nullptr, 16);
  const unsigned char line[3] = {static_cast<unsigned char>(colour >> 16),
                                 static_cast<unsigned char>(colour >> 8),
                                 static_cast<unsigned char>(colour)};
  std::vector<bool> columnDrawn(static_cast<std::size_t>(kPlotWidth), false);
  const auto top = static_cast<unsigned>(plotTop(0));
  for (unsigned y = top; y <= top + static_cast<unsigned>(kPlotHeight) && y < picture.height; ++y) {
    for (unsigned x = 0; x < static_cast<unsigned>(kPlotWidth); ++x) {
      const unsigned char* pixel = &picture.rgb[3 * (static_cast<std::size_t>(y) * picture.width +
                                                     x + static_cast<unsigned>(kPlotLeft))];
      if (pixel[0] == line[0] && pixel[1] == line[1] && pixel[2] == line[2]) columnDrawn[x] = true;
    }
  }
  std::size_t drawn = 0;
  for (const bool d : columnDrawn) drawn += d ? 1 : 0;
  EXPECT_GE(drawn, columnDrawn.size() - 2) << "columns of the plot area with the step line";

  if (const char* keep = std::getenv("TRAKMER_PROFILE_PNG"))
    std::filesystem::copy_file(dir.file("trasa.png"), keep,
                               std::filesystem::copy_options::overwrite_existing);
}

// A module's picture in the browser: the check's marks stand at the positions
// of their lines, and the browser has each one's findings as its tooltip.
TEST_F(BrowserRendering, ChromiumShowsTheMarksOfAModulesFindings) {
  ScratchDir dir;
  // The example's station Bukowo with a short main signal at 330000.
  std::string module;
  {
    TextReader example(std::string(TRAKMER_EXAMPLES) + "/stacja1a.dat", {});
    char text[256];
    while (!example.atEnd()) {
      std::string line(text, example.readTextLine(text, 255));
      if (line.starts_with("'sem\t330000")) line = "'sem\t330000\t1\t-3";
      module += line + "\r\n";
    }
  }
  dir.put("stacja1a.dat", module);
  PlotRequest request;
  request.routePath = dir.file("stacja1a.dat");
  request.moduleCopy = {3, TrainKind::stopping};
  std::ostringstream out, err;
  ASSERT_EQ(runPlot(request, out, err), 0) << err.str();

  TextReader file(dir.file("stacja1a.dat"), {});
  const RouteProfile profile = moduleProfile(file, request.moduleCopy).profile;
  ASSERT_EQ(profile.findings.size(), 1u);
  const PlotLayout layout = makePlotLayout(profile);
  const int height = static_cast<int>(layout.height);
  const std::string svg = dir.file("stacja1a.svg");
  ASSERT_EQ(std::system((chromiumCommand(chromium, dir, svg, height,
                                         "--screenshot=\"" + dir.file("m.png") + "\"") +
                         " >\"" + dir.file("chromium.log") + "\" 2>&1")
                            .c_str()),
            0)
      << dir.get("chromium.log");
  ASSERT_EQ(std::system((chromiumCommand(chromium, dir, svg, height, "--dump-dom") + " >\"" +
                         dir.file("dom.txt") + "\" 2>\"" + dir.file("chromium.log") + "\"")
                            .c_str()),
            0)
      << dir.get("chromium.log");
  EXPECT_NE(dir.get("dom.txt").find("<title>" + dir.file("stacja1a.dat") +
                                    ":18: warning: line of 4 fields taken as a main signal"),
            std::string::npos)
      << dir.get("dom.txt").substr(0, 2000);

  Picture picture;
  ASSERT_TRUE(readPng(dir.file("m.png"), picture)) << dir.get("chromium.log");
  // The mark's amber just below the top of the plot area, at the signal's position.
  const auto x = static_cast<unsigned>(xPixel(layout, 0, 330000));
  const auto y = static_cast<unsigned>(plotTop(0) + 3);
  bool amber = false;
  for (unsigned dx = x - 2; dx <= x + 2; ++dx) {
    const unsigned char* pixel =
        &picture.rgb[3 * (static_cast<std::size_t>(y) * picture.width + dx)];
    amber = amber || (pixel[0] == 0xff && pixel[1] == 0xb3 && pixel[2] == 0x00);
  }
  EXPECT_TRUE(amber) << "no mark at x " << x;
}

}  // namespace
}  // namespace trakmer

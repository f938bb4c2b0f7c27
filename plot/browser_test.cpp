// A real browser renders the picture of a route that the built program makes
// from the example pack: headless Chromium takes a screenshot, and the test
// looks at its pixels. Skipped where Chromium or libpng is missing. With
// TRAKMER_PROFILE_PNG set, the screenshot is also copied there (the README's
// picture is made so).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/module_findings.h"
#include "plot/plot_layout.h"
#include "plot/run_plot.h"
#include "testing/fixture_route.h"
#include "testing/run_program.h"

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
// "--dump-dom", and other flags) with the file `page`, in a window of `width`
// (the picture's, when none is given) and `height`.
std::string chromiumCommand(const std::string& chromium, const ScratchDir& dir,
                            const std::string& page, int height, const std::string& what,
                            int width = static_cast<int>(kPictureWidth)) {
  return "\"" + chromium + "\" --headless --disable-gpu --disable-quic --no-first-run" +
         " --disable-background-networking --disable-component-update --disable-sync" +
         (runningAsRoot() ? " --no-sandbox" : "") +
         " --hide-scrollbars --force-device-scale-factor=1 --force-color-profile=srgb" +
         " --user-data-dir=\"" + dir.file("profil-chromium") + "\"" +
         " --window-size=" + std::to_string(width) + "," + std::to_string(height) + " " + what +
         " \"file://" + page + "\"";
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
  request.moduleFindings = checkFindings;
  std::ostringstream out, err;
  ASSERT_EQ(runPlot(request, out, err), 0) << err.str();

  TextReader file(dir.file("stacja1a.dat"), {});
  const RouteProfile profile = moduleProfile(file, request.moduleCopy, checkFindings(file)).profile;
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

// A page of the test's own that shows `page` in a frame of a phone's width,
// 360 pixels, since headless Chromium makes no window narrower than 500, and
// writes into its own body what the browser made of the page: how many
// pictures it holds, how many of them are drawn within the width, what it
// fetched, and whether anything reaches beyond the width.
std::string phoneFrame(const std::string& page) {
  return "<!DOCTYPE html><html><body><iframe id=\"f\" src=\"" + page +
         "\" style=\"width:360px;height:2000px;border:0\"></iframe><script>\n"
         "document.getElementById('f').addEventListener('load', () => {\n"
         "  const w = document.getElementById('f').contentWindow, d = w.document;\n"
         "  const pictures = [...d.querySelectorAll('section svg')];\n"
         "  const shown = pictures.filter(p => { const b = p.getBoundingClientRect();\n"
         "    return b.width > 300 && b.height > 50 && b.right <= w.innerWidth; });\n"
         "  let widest = d.documentElement.scrollWidth;\n"
         "  d.querySelectorAll('body *').forEach(e =>\n"
         "    widest = Math.max(widest, Math.ceil(e.getBoundingClientRect().right)));\n"
         "  document.body.setAttribute('data-shown', 'pictures=' + pictures.length +\n"
         "    ' shown=' + shown.length + ' fetched=' + w.performance.getEntriesByType('resource')"
         ".length +\n"
         "    ' beyond=' + (widest > w.innerWidth));\n"
         "});\n"
         "</script></body></html>\n";
}

// A gallery as its users see it: every picture drawn within a phone's width
// with nothing fetched, and on a wide screen, routes side by side with their
// step lines. With TRAKMER_GALLERY_PNG set, the wide screenshot is also
// copied there (the README's picture of a gallery is made so).
TEST_F(BrowserRendering, ChromiumShowsEveryPictureOfAGalleryOnAPhoneAndWide) {
  ScratchDir dir;
  std::filesystem::copy(TRAKMER_EXAMPLES, dir.path());
  const ProgramRun gallery = runProgramWithoutInput(
      TRAKMER_BINARY, dir.path(), {"--gallery", "4", "-s", "5", "-l", "30", "-t", "o"});
  ASSERT_EQ(gallery.exitCode, 0) << gallery.err;
  dir.put("telefon.html", phoneFrame("galeria.html"));
  ASSERT_EQ(std::system((chromiumCommand(chromium, dir, dir.file("telefon.html"), 800,
                                         "--allow-file-access-from-files "
                                         "--virtual-time-budget=10000 --dump-dom",
                                         500) +
                         " >\"" + dir.file("dom.txt") + "\" 2>\"" + dir.file("chromium.log") + "\"")
                            .c_str()),
            0)
      << dir.get("chromium.log");
  EXPECT_NE(dir.get("dom.txt").find("data-shown=\"pictures=4 shown=4 fetched=0 beyond=false\""),
            std::string::npos)
      << dir.get("dom.txt").substr(0, 2000);

  const int width = 1400;
  const int height = 1000;
  ASSERT_EQ(
      std::system((chromiumCommand(chromium, dir, dir.file("galeria.html"), height,
                                   "--screenshot=\"" + dir.file("galeria.png") + "\"", width) +
                   " >\"" + dir.file("chromium.log") + "\" 2>&1")
                      .c_str()),
      0)
      << dir.get("chromium.log");
  Picture picture;
  ASSERT_TRUE(readPng(dir.file("galeria.png"), picture)) << dir.get("chromium.log");
  // The step lines of the first two routes, side by side: in each half of
  // the screen, rows with a long stretch of the line's colour.
  const unsigned long colour = std::stoul(std::string(kSpeedLineColour.substr(1)), nullptr, 16);
  for (unsigned half = 0; half < 2; ++half) {
    unsigned rows = 0;
    for (unsigned y = 0; y < picture.height; ++y) {
      unsigned run = 0;
      unsigned longest = 0;
      for (unsigned x = half * picture.width / 2; x < (half + 1) * picture.width / 2; ++x) {
        const unsigned char* pixel =
            &picture.rgb[3 * (static_cast<std::size_t>(y) * picture.width + x)];
        const unsigned long rgb = (static_cast<unsigned long>(pixel[0]) << 16) |
                                  (static_cast<unsigned long>(pixel[1]) << 8) | pixel[2];
        run = rgb == colour ? run + 1 : 0;
        longest = std::max(longest, run);
      }
      rows += longest >= 40 ? 1 : 0;
    }
    EXPECT_GE(rows, 2u) << "rows of a step line in half " << half;
  }
  if (const char* keep = std::getenv("TRAKMER_GALLERY_PNG"))
    std::filesystem::copy_file(dir.file("galeria.png"), keep,
                               std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
}  // namespace trakmer

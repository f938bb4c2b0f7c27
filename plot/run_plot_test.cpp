#include "plot/run_plot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <sstream>

#include "console/run_time_stop.h"
#include "platform/platform.h"
#include "plot/profile_csv.h"
#include "testing/fixture_route.h"
#include "testing/scratch_dir.h"

namespace trakmer {
namespace {

TEST(DefaultPlotPath, TakesThePlaceOfTheRoutesExtension) {
  struct Case {
    const char* route;
    PlotFormat format;
    const char* expected;
  };
  // A dot counts as an extension only after the first character of the file's own name: in
  // "trasy.d/trasa" the dot is at 5 and the name starts at 8, so ".svg" is added. "trasa.svg"
  // would give back the route's own name, so it gets a second extension.
  const Case cases[] = {
      {"trasa.dat", PlotFormat::svg, "trasa.svg"},
      {"trasy/dluga.dat", PlotFormat::svg, "trasy/dluga.svg"},
      {"trasa", PlotFormat::csv, "trasa.csv"},
      {"trasa.svg", PlotFormat::svg, "trasa.svg.svg"},
      {"trasa.dat", PlotFormat::csv, "trasa.csv"},
      {"trasy.d/trasa", PlotFormat::svg, "trasy.d/trasa.svg"},
      {".trasa", PlotFormat::svg, ".trasa.svg"},
      {"trasy/.trasa", PlotFormat::svg, "trasy/.trasa.svg"},
      {"trasa.", PlotFormat::svg, "trasa.svg"},
  };
  for (const Case& c : cases) EXPECT_EQ(defaultPlotPath(c.route, c.format), c.expected) << c.route;
}

class RunPlot : public testing::Test {
 protected:
  void SetUp() override { dir_.put("trasa.dat", kFixtureRoute); }

  // The request is taken by value, so filling in the route does not change the caller's copy,
  // which may be used for another run.
  int run(PlotRequest request) {
    if (request.routePath.empty()) request.routePath = dir_.file("trasa.dat");
    // Emptied before each run, so that a test with several runs compares just the output of the
    // last one.
    out_.str("");
    err_.str("");
    return runPlot(request, out_, err_);
  }

  // The stop message of a run that stops, or "" when it does not.
  std::string stopOf(const PlotRequest& request) {
    // Only RunTimeStop is caught; another exception goes on to GoogleTest and fails the test. The
    // exit code is dropped.
    try {
      run(request);
    } catch (const RunTimeStop& stop) {
      return stopMessage(stop);
    }
    return "";
  }

  ScratchDir dir_;
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(RunPlot, WritesThePictureBesideTheRouteUnderItsName) {
  EXPECT_EQ(run({}), 0);
  EXPECT_EQ(out_.str(), "");
  EXPECT_EQ(err_.str(), "");
  // The exact listing also shows that writing through a replacement file leaves no temporary file
  // beside the picture.
  EXPECT_EQ(dir_.listing(), "trasa.dat trasa.svg");
  EXPECT_EQ(dir_.get("trasa.svg"), profileSvg(profileOf(kFixtureRoute), {"trasa.dat", "", {}}));
}

TEST_F(RunPlot, WritesTheCsvToTheNamedFileOrToStandardOutput) {
  PlotRequest request;
  request.format = PlotFormat::csv;
  request.outputPath = dir_.file("profil.csv");
  EXPECT_EQ(run(request), 0);
  EXPECT_EQ(dir_.get("profil.csv"), profileCsv(profileOf(kFixtureRoute)));
  request.outputPath = "-";
  EXPECT_EQ(run(request), 0);
  EXPECT_EQ(out_.str(), profileCsv(profileOf(kFixtureRoute)));
  // No file named "-" and no default trasa.csv appeared: standard output takes the place of a
  // file.
  EXPECT_EQ(dir_.listing(), "profil.csv trasa.dat");
}

TEST_F(RunPlot, TheTitleTellsTheSeedAndTrainWhenGiven) {
  PlotRequest request;
  request.seed = "1234";
  request.train = PlotTrain::fast;
  EXPECT_EQ(run(request), 0);
  EXPECT_NE(
      dir_.get("trasa.svg").find(">trasa.dat: 2.8 km, modules: 3, seed: 1234, fast train</text>"),
      std::string::npos);
}

// A name is bytes of the system's code page; the picture, UTF-8, shows its
// letters (on Linux, a name of UTF-8 as it is).
TEST_F(RunPlot, TheTitleShowsTheLettersOfTheRoutesName) {
  // Each \x escape takes in all hex digits that follow it; the "s" after \x84 is not one, so the
  // name continues as meant.
  const std::string name = "Gda\xC5\x84sk.dat";
  dir_.put(name, kFixtureRoute);
  PlotRequest request;
  request.routePath = dir_.file(name);
  EXPECT_EQ(run(request), 0);
  EXPECT_NE(dir_.get("Gda\xC5\x84sk.svg").find("<title>" + platform::textAsUtf8(name) + ": 2.8 km"),
            std::string::npos);
}

// By the one rule of the route's guard: a name in another letter case is the
// route too, since the route would be read under either.
TEST_F(RunPlot, RefusesToWriteOverTheRoute) {
  for (const char* name : {"./trasa.dat", "TRASA.DAT", "Trasa.dat"}) {
    PlotRequest request;
    request.outputPath = dir_.file(name);
    EXPECT_EQ(run(request), kRefused) << name;
    EXPECT_EQ(err_.str(), "trakmer: " + request.outputPath +
                              ": it is the route file; the picture does not replace it, give "
                              "another name\r\n");
    EXPECT_EQ(dir_.listing(), "trasa.dat") << name;
    EXPECT_EQ(dir_.get("trasa.dat"), kFixtureRoute);
  }
}

TEST_F(RunPlot, AFileWithoutSpeedRecordsIsNoRoute) {
  dir_.put("notatki.txt", "Lista zakupow\r\n- chleb\r\n");
  PlotRequest request;
  request.routePath = dir_.file("notatki.txt");
  EXPECT_EQ(run(request), kRefused);
  EXPECT_EQ(err_.str(), "trakmer: " + request.routePath +
                            ": no speed records 'z_p, this is no route; no picture was made\r\n");
  EXPECT_EQ(dir_.listing(), "notatki.txt trasa.dat");
}

TEST_F(RunPlot, ALineFeedFileIsNamedAsSuch) {
  dir_.put("unix.dat", "//a.dat\n'z_p\t0\t0\t0\t110\t\n");
  PlotRequest request;
  request.routePath = dir_.file("unix.dat");
  EXPECT_EQ(run(request), kRefused);
  const std::string name = request.routePath;
  EXPECT_EQ(
      err_.str(),
      "trakmer: " + name +
          ": line 1: an LF in the line: the lines of a route file end with CR LF, not LF alone\r\n"
          "trakmer: " +
          name + ": no speed records 'z_p, this is no route; no picture was made\r\n");
}

TEST_F(RunPlot, LinesItCannotUseMakeOneWarningAndThePictureStillComes) {
  dir_.put("trasa.dat", kFixtureRoute + dosText({"'z_p\t600000\t1\t0\tszybko\t", "'sem\tx\t",
                                                 "'z_p\t610000\t1\t0\t60\t"}));
  EXPECT_EQ(run({}), 0);
  const std::string name = dir_.file("trasa.dat");
  EXPECT_EQ(err_.str(),
            "trakmer: " + name +
                ": line 30: 'z_p without a speed: field 5 is no number of km/h; the picture passes "
                "over such lines (2 in all)\r\n"
                "trakmer: " +
                name +
                ": line 32: the limit zone opened here does not close before the route's end\r\n");
  EXPECT_TRUE(dir_.has("trasa.svg"));
}

// A route that shows more than a first reading holds is read a second time
// (here: two routes joined, whose records fall into two runs): the picture,
// the CSV and the warnings are those of one reading, byte for byte.
TEST_F(RunPlot, ARouteReadTwiceGivesWhatOneReadingGives) {
  dir_.put("trasa.dat", kFixtureRoute + kFixtureRoute + dosText({"'z_p\t600000\t1\t0\tx\t"}));
  for (const PlotFormat format : {PlotFormat::svg, PlotFormat::csv}) {
    for (const std::string output : {"wykres", "-"}) {
      std::string expected;
      for (const std::size_t held : {kHeldRouteBytes, std::size_t{200}, std::size_t{0}}) {
        PlotRequest request;
        request.format = format;
        request.outputPath = output == "-" ? output : dir_.file(output);
        request.heldBytes = held;
        ASSERT_EQ(run(request), 0);
        const std::string made = output == "-" ? out_.str() : dir_.get(output);
        if (held == kHeldRouteBytes) expected = made + err_.str();
        EXPECT_EQ(made + err_.str(), expected) << held << " " << output;
        EXPECT_NE(err_.str().find("(1 in all)"), std::string::npos);
      }
    }
  }
  EXPECT_EQ(dir_.listing(), "trasa.dat wykres");
}

// A route replaced, cut short or edited in place between the two readings of
// a route read twice gives no picture and no CSV: every reading goes through
// the handle opened at the start, and the file's identity, size and time are
// held from the start to the end. The time of the route is set back first,
// so that an edit within the same tick of the clock still shows.
TEST_F(RunPlot, ARouteThatChangesBetweenItsReadingsGivesNoPicture) {
  // Returns false where the system keeps the change from being made.
  using Change = std::function<bool(const ScratchDir&, const std::string&)>;
  const auto edited = [](std::string route) {
    return route.replace(route.find("\t100\t"), 5, "\t090\t");
  };
  const struct {
    const char* name;
    Change change;
  } cases[] = {
      {"replaced",
       [&](const ScratchDir& dir, const std::string& route) {
         dir.put("nowa.dat", edited(route));
         // Windows replaces no file that is open: there the route cannot change so.
         platform::SystemError error;
         if (platform::moveOver(dir.file("nowa.dat"), dir.file("trasa.dat"), error)) return true;
         platform::removeFile(dir.file("nowa.dat"));
         return false;
       }},
      {"cut short",
       [](const ScratchDir& dir, const std::string& route) {
         dir.put("trasa.dat", route.substr(0, route.size() / 2));
         return true;
       }},
      {"edited in place",
       [&](const ScratchDir& dir, const std::string& route) {
         dir.put("trasa.dat", edited(route));
         return true;
       }},
  };
  // One run of records, and two routes joined, whose runs are read side by side.
  for (const std::string& route : {kFixtureRoute, kFixtureRoute + kFixtureRoute}) {
    for (const auto& c : cases) {
      for (const PlotFormat format : {PlotFormat::svg, PlotFormat::csv}) {
        dir_.put("trasa.dat", route);
        std::filesystem::last_write_time(
            dir_.file("trasa.dat"),
            std::filesystem::file_time_type::clock::now() - std::chrono::hours(24));
        PlotRequest request;
        request.format = format;
        request.outputPath = dir_.file("wykres");
        request.heldBytes = 0;
        bool changed = false;
        request.betweenReadings = [&] { changed = c.change(dir_, route); };
        const int code = run(request);
        if (!changed) {
          platform::removeFile(dir_.file("wykres"));
          continue;
        }
        EXPECT_EQ(code, kRefused) << c.name;
        EXPECT_EQ(err_.str(), "trakmer: " + dir_.file("trasa.dat") +
                                  ": the file changed while it was read; no picture was made\r\n")
            << c.name;
        EXPECT_EQ(dir_.listing(), "trasa.dat") << c.name;
      }
    }
  }
}

TEST_F(RunPlot, FailedFileOperationsStopTheRun) {
  PlotRequest request;
  request.routePath = dir_.file("brak.dat");
  // The second half of the place tells which file failed: 0101 belongs to the route's places,
  // which start at 0x0100, and 0201 below to the output's, from 0x0200.
  EXPECT_EQ(stopOf(request), "Runtime error 002 at 0006:0101.\r\n");
  // An empty path makes run use the fixture's route again, so that only the output, in a directory
  // that does not exist, can fail.
  request.routePath.clear();
  request.outputPath = dir_.file("brak/trasa.svg");
  EXPECT_EQ(stopOf(request), "Runtime error 003 at 0006:0201.\r\n");
}

TEST_F(RunPlot, AProfileDrawsOnlyARouteThatCanBeReadBack) {
  PlotRequest request;
  request.routePath = dir_.file("trasa.dat");
  request.outputPath = dir_.file("profil.svg");
  EXPECT_EQ(runProfile(request, out_, err_), 0);
  EXPECT_TRUE(dir_.has("profil.svg"));
  // A directory stands in for a device: neither is a plain file.
  request.routePath = dir_.path();
  request.outputPath = dir_.file("inny.svg");
  EXPECT_EQ(runProfile(request, out_, err_), kRefused);
  EXPECT_EQ(err_.str(), "trakmer: " + dir_.path() +
                            ": the route did not go to a regular file and cannot be read again; no "
                            "picture was made\r\n");
  EXPECT_FALSE(dir_.has("inny.svg"));
  if (std::filesystem::exists("/dev/null")) {
    request.routePath = "/dev/null";
    EXPECT_EQ(runProfile(request, out_, err_), kRefused);
  }
}

}  // namespace
}  // namespace trakmer

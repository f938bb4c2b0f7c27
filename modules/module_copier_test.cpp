#include "modules/module_copier.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "rules/scripted_random.h"

namespace trakmer {
namespace {

TEST(ReadModuleHeader, FindsLengthAndStation) {
  const struct {
    const char* name;
    std::string bytes;
    int length;
    int station;
    const char* firstBody;  // field 1 of the next line, or "" at the end
  } cases[] = {
      {"plain", "//*dlugosc\t4\r\n//*stac\t0\r\nbody\r\n", 4, 0, "body"},
      {"stacja", "//*dlugosc\t2\r\n//*stacja\t7\r\nbody\r\n", 2, 7, "body"},
      {"lines around are dropped", "x\r\n//*dlugosc\t3\r\ny\r\n//*stac\t1\r\nbody\r\n", 3, 1,
       "body"},
      {"case differs", "//*dlugosc\t3\r\n//*Stac\t1\r\n//*stac\t2\r\nbody\r\n", 3, 2, "body"},
      {"length wraps", "//*dlugosc\t300\r\n//*stac\t-1\r\n", 44, 255, ""},
      {"negative length", "//*dlugosc\t-1\r\n//*stac\t0\r\n", 255, 0, ""},
      {"no field 2", "//*dlugosc\r\n//*stac\r\nbody\r\n", 0, 0, "body"},
      {"no length line", "a\t5\r\n//*stac\t1\r\nb\t6\r\n", 6, 0, ""},
      {"no station line", "//*dlugosc\t4\r\nb\t9\r\n", 4, 9, ""},
      {"station before length", "//*stac\t1\r\n//*dlugosc\t4\r\nb\t9\r\n", 4, 9, ""},
      {"empty file", "", 0, 0, ""},
      {"Ctrl-Z first", "\x1a//*dlugosc\t4\r\n", 0, 0, ""},
  };
  for (const auto& c : cases) {
    TextReader module = TextReader::fromString(c.bytes);
    ModuleHeader header;
    header.length = header.stationCode = 99;
    readModuleHeader(module, header);
    EXPECT_EQ(header.length, c.length) << c.name;
    EXPECT_EQ(header.stationCode, c.station) << c.name;
    RouteLine next;
    readRouteLine(next, module);
    EXPECT_EQ(next.field(1), c.firstBody) << c.name;
  }
}

struct CopyResult {
  std::string route;
  std::string console;
  std::uint32_t distance;
};

CopyResult copy(const std::string& module, std::uint32_t distance, RunState& run) {
  CopyResult result;
  TextReader file = TextReader::fromString(module);
  TextWriter route(&result.route);
  std::ostringstream console;
  copyModule(file, route, distance, run, console);
  result.console = console.str();
  result.distance = distance;
  return result;
}

TEST(CopyModule, WritesTheStartRecordAndShiftedBodyLines) {
  ScriptedRandom script{0};
  RunState run(script);
  const CopyResult result =
      copy("//*dlugosc\t4\r\n//*stac\t0\r\n'x\t250\r\n// 12 word\r\n\t\r\n", 3, run);
  EXPECT_EQ(result.route,
            "'z_p\t300000\t0\t0\t110\t\r\n"
            "'x\t300250\t\r\n"
            "//\t12\tword\t\r\n"
            "\t\r\n");
  EXPECT_EQ(result.console, "***\r\n");
  EXPECT_EQ(result.distance, 7u);
  EXPECT_EQ(script.remaining(), 0u);
}

TEST(CopyModule, ShiftsPositionsByTheStartDistance) {
  const struct {
    std::uint32_t start;
    const char* field2;
    const char* shifted;
  } cases[] = {
      {0, "250", "250"},  {1, "-50", "99950"},   {1, "abc", "100000"},
      {0, "007", "7"},    {12, "0", "1200000"},  {255, "1", "25500001"},
  };
  for (const auto& c : cases) {
    ScriptedRandom script{0};
    RunState run(script);
    const CopyResult result =
        copy(std::string("//*dlugosc\t0\r\n//*stac\t0\r\n'x\t") + c.field2 + "\r\n", c.start, run);
    const std::string line = result.route.substr(result.route.find("\r\n") + 2);
    EXPECT_EQ(line, std::string("'x\t") + c.shifted + "\t\r\n") << c.start << " " << c.field2;
  }
}

TEST(CopyModule, HeaderOnlyModuleGivesTheStartRecordAndAnEmptyConsoleLine) {
  ScriptedRandom script{0};
  RunState run(script);
  run.speed.allowedSpeed = 4;
  const CopyResult result = copy("//*dlugosc\t2\r\n//*stac\t1\r\n", 0, run);
  EXPECT_EQ(result.route, "'z_p\t0\t0\t0\t40\t\r\n");
  EXPECT_EQ(result.console, "\r\n");
  EXPECT_EQ(result.distance, 2u);
}

TEST(CopyModule, CtrlZEndsTheModule) {
  ScriptedRandom script{0};
  RunState run(script);
  const CopyResult result =
      copy("//*dlugosc\t1\r\n//*stac\t0\r\n'a\t1\r\n\x1a'b\t2\r\n", 0, run);
  EXPECT_EQ(result.route, "'z_p\t0\t0\t0\t110\t\r\n'a\t1\t\r\n");
  EXPECT_EQ(result.console, "*\r\n");
}

}  // namespace
}  // namespace trakmer

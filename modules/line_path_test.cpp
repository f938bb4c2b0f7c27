// The line path of the copier: copyModuleLine writes what readRouteLine and
// applyLineRules write, byte for byte, also for lines that take its slow ways.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/rules_harness.h"

namespace trakmer {
namespace {

// The route text that copyModuleLine writes for `module`.
std::string copied(const std::string& module, bool stopsHere, std::int32_t start) {
  ScriptedRandom script;
  RunState run{script};
  SpeedClass nextAspect = kFullSpeed;
  std::string route;
  TextReader file = TextReader::fromString(module, "test.dat");
  TextWriter writer(&route);
  ModuleContext context(file, writer, run, start);
  // copyModuleLine reads this flag from the context, while the harness takes it as an argument, so
  // both sides must get the same value.
  context.stopsHere = stopsHere;
  RouteLine line;
  while (!file.atEnd()) {
    // nextAspect outlives each call, because an aspect that one line sets is shown by a later
    // signal line. The loop sets no observer: with one, copyModuleLine would split every line and
    // call applyLineRules, and its quick ways would go untested.
    copyModuleLine(context, file.readLineView(kMaxLineLength), line, nextAspect);
  }
  return route;
}

std::string repeated(const std::string& piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

// Lines without a rule in every form the reader takes apart, and rule lines
// that draw nothing, between them.
const std::vector<std::string>& oddLines() {
  // Order matters where the lines form one module: the first "'z_p" line opens a limit zone with
  // 100 / 10 = 10, and the second closes it without reading its own 110.
  static const std::vector<std::string> lines = {
      "'tor\t12\t1\t3\t0\t1435\t0.0\t2",
      "'tor 12 1\t3 0",
      "'tor\t12\t" + std::string(15, 'a') + "\t" + std::string(15, 'b') + "\t" +
          std::string(14, 'c'),
      "'tor\t12\t" + std::string(15, 'a') + "\t" + std::string(15, 'b') + "\t" +
          std::string(15, 'c'),
      "'tor\t99999999\t1",
      "'tor\t123456789\t1",
      "'tor  12   1 3\t\t0 ",
      "\t \t'tor\t5",
      "'tor\t5\t",
      "'tor\t5\t\t",
      "'tor\t5\t\tx",
      "'tor\t5\tabcdefghijklmnopqrstu\t7",
      "'tor\t5\tabcdefghij\t7\tabcdefg\t8",
      "'tor\t5\ta@b\tc",
      "'tor\t5@\t6",
      "@\t1",
      "'tor\t0000000000000000012\t1",
      "'tor\t-5\t1",
      "'tor\t$1F\t1",
      "'tor\tabc\t1",
      "'tor\t2147483647\t1",
      "'toooooooooooooooooooooor\t5\t1",
      std::string("'sem\0\t5\t1", 9),  // no keyword, for all its first four characters
      "// odcinek 12 przed semaforem",
      "//*stac\t3",
      "",
      "'s",
      "'tor\t5" + repeated("\t1", 50),
      "'tor\t5\t" + repeated("a\t", 37) + "b",
      "'tor\t5\t" + repeated("a\t", 38) + "b",
      "'tor\t5\t" + repeated("abcdefgh\t", 30),
      std::string(300, 'q') + "\t1",
      "'z_z\t5\t1",
      "'z_p\t7\t1\t0\t100",
      "'z_p\t9\t1\t0\t110",
  };
  return lines;
}

TEST(CopyModuleLine, WritesWhatTheRulesWriteForEveryFormOfLine) {
  for (const bool stopsHere : {false, true}) {
    // The last start lies just below 2147483647, so that a position such as 99999999 carries the
    // sum past the 32-bit range.
    for (const std::int32_t start : {0, 300000, 2147400000}) {
      for (const std::string& line : oddLines()) {
        const std::string module = line + "\r\n";
        // A new harness for each line matches the new RunState in copied; a shared one would keep
        // the limit zone open from one case to the next.
        RulesHarness rules;
        EXPECT_EQ(copied(module, stopsHere, start), rules.apply(module, stopsHere, start))
            << "line \"" << line << "\", start " << start;
      }
    }
  }
}

TEST(CopyModuleLine, WritesWhatTheRulesWriteForAWholeModule) {
  std::string module;
  for (const std::string& line : oddLines()) module += line + "\r\n";
  // The last line ends with the text itself, with no CR LF behind its last field.
  module += "'tor\t5\tlast line without its end";
  RulesHarness rules;
  EXPECT_EQ(copied(module, false, 100000), rules.apply(module, false, 100000));
}

TEST(ShiftPosition, AddsTheModulesStartIn32Bits) {
  ScriptedRandom script;
  RunState run{script};
  TextReader file = TextReader::fromString("");
  std::string route;
  TextWriter writer(&route);
  for (const std::int32_t start : {0, 100000, 1200000, 25500000, 300001, 2147400000}) {
    ModuleContext context(file, writer, run, start);
    for (const char* position : {"0", "7", "8000", "99999", "100000", "123456", "999999999",
                                 "1000000000", "0050", "00", "-5", "+5", "$1F", "12a", ""}) {
      RouteLine line = makeRouteLine({"'tor", position, "1"});
      shiftPosition(context, line);
      // The sum is made unsigned because signed overflow is undefined. It wraps instead:
      // 2147400000 + 100000 = 2147500000, which reads as -2147467296 in 32 signed bits.
      const auto moved =
          static_cast<std::uint32_t>(start) + static_cast<std::uint32_t>(integerValue(position));
      // Even with start 0 the field must hold what decimalText gives for the number, not the text
      // it was read from.
      EXPECT_EQ(line.field(2), decimalText(static_cast<std::int32_t>(moved)))
          << position << " + " << start;
    }
  }
}

}  // namespace
}  // namespace trakmer

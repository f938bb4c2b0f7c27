#ifndef TRAKMER_TESTING_RULES_HARNESS_H_
#define TRAKMER_TESTING_RULES_HARNESS_H_

// Test helpers for the line rules: module text in, route text out.

#include <initializer_list>
#include <string>
#include <string_view>

#include "modules/line_rules.h"
#include "testing/scripted_random.h"

namespace trakmer {

// Lines written with blanks between fields, as DOS lines with tabs, each
// ended by `end` and CR LF.
inline std::string tabbedLines(std::initializer_list<std::string_view> lines,
                               std::string_view end) {
  std::string text;
  for (std::string_view line : lines) {
    for (char c : line) text.push_back(c == ' ' ? '\t' : c);
    text += end;
    text += "\r\n";
  }
  return text;
}

// Module lines, as an author writes them.
inline std::string moduleText(std::initializer_list<std::string_view> lines) {
  return tabbedLines(lines, "");
}

// Route lines in the writer's form: each field followed by a tab.
inline std::string routeText(std::initializer_list<std::string_view> lines) {
  return tabbedLines(lines, "\t");
}

// One module's lines fed to applyLineRules as the copier feeds them, with
// scripted draws and the run's state kept between calls.
struct RulesHarness {
  ScriptedRandom script;
  RunState run{script};
  SpeedClass nextAspect = kFullSpeed;

  // The route text written for `module`.
  std::string apply(const std::string& module, bool stopsHere, std::int32_t start = 0) {
    std::string route;
    TextReader file = TextReader::fromString(module, "test.dat");
    TextWriter writer(&route);
    ModuleContext context(file, writer, run, start);
    RouteLine line;
    while (!file.atEnd()) {
      readRouteLine(line, file);
      applyLineRules(context, line, nextAspect, stopsHere);
    }
    return route;
  }
};

}  // namespace trakmer

#endif  // TRAKMER_TESTING_RULES_HARNESS_H_

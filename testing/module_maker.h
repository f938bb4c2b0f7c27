#ifndef TRAKMER_TESTING_MODULE_MAKER_H_
#define TRAKMER_TESTING_MODULE_MAKER_H_

// Test helper: random modules that use every keyword and directive, with short
// lines, unknown classes, chance blocks (closed, nested and unclosed) and
// limit zones, for the tests that hold a tool's claims to what the generator
// does with such modules.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "rules/random.h"

namespace trakmer {

// What a made module may hold besides the ordinary mix.
struct ModuleMix {
  // A directive may be followed by a "'z_p" line, which the route picture
  // cannot tell apart (both rules run on it): off for the picture's tests.
  bool zoneBelowDirective = true;
  // A zone speed too large to convert, which stops a run with 207.
  bool oversizedSpeed = false;
};

// A random module of module lines with CR LF, drawn from `seed`. Every line has
// a field 3 of its own (its line number), so that no module line repeats the
// fields of the line before it.
inline std::string makeModule(std::uint64_t seed, const ModuleMix& mix = {}) {
  XoshiroRandom random(seed, Reseeding::keepSequence);
  const auto pick = [&](std::initializer_list<std::string_view> texts) {
    return std::string(texts.begin()[random.uniform(static_cast<std::uint16_t>(texts.size()))]);
  };
  const auto chance = [&](int percent) { return random.uniform(100) < percent; };
  std::vector<std::string> lines = {"// made module " + std::to_string(seed),
                                    "//*dlugosc\t" + pick({"0", "1", "2", "3"}),
                                    "//*stac\t" + pick({"0", "1", "2", "7"})};
  // A line of `fields` fields: keyword, position, its own field 3, then the rest.
  const auto positioned = [&](const std::string& keyword, int fields,
                              std::initializer_list<std::string_view> rest) {
    std::string line = keyword + "\t" + std::to_string(1000 * (lines.size() + 1));
    if (fields >= 3) line += "\t" + std::to_string(lines.size() + 1);
    int k = 4;
    for (std::string_view text : rest) {
      if (k++ > fields) break;
      line += "\t" + std::string(text);
    }
    return line;
  };
  const auto fieldCount = [&] { return chance(75) ? 8 : 2 + random.uniform(8); };
  const auto signalLine = [&](const std::string& keyword) {
    return positioned(keyword, fieldCount(), {"3", "0", "2", pick({"2", "102", "150", "1"}), "3"});
  };
  const auto value = [&] {
    return chance(40) ? std::string()
                      : "\t" + pick({"0", "1", "3", "4", "6", "9", "10", "11", "200", "x"});
  };
  const auto anyLine = [&]() -> std::string {
    switch (random.uniform(12)) {
      case 0:
        return signalLine(pick({"'sem", "'sp", "'os", "'sz", "'szl", "'s"}));
      case 1:
        return positioned("'z_p", 5, {"0", pick({"60", "40", "100", "110", "15"})});
      case 2:
        return positioned("'z_z", 3, {});
      case 3:
        return pick({"", "// komentarz", "//**", "//*stac\t1"});
      case 4:
        return pick({"'sem", "'os", "'sp"}) + "\t" + std::to_string(1000 * (lines.size() + 1));
      default:
        return positioned(pick({"'tor", "'x", "'Sem", "'semm"}), 6, {"3", "0", "1435"});
    }
  };
  const int body = 4 + random.uniform(30);
  int openBlocks = 0;
  bool directiveLast = false;  // a directive on the module's last line
  for (int i = 0; i < body && !directiveLast; ++i) {
    switch (random.uniform(10)) {
      case 0:
      case 1:
        lines.push_back(signalLine(pick({"'sem", "'sp", "'os", "'sz", "'szl"})));
        break;
      case 2: {
        const std::string directive =
            pick({"//*sp", "//*os", "//*sbl", "//*spsem", "//*sz", "//*szl", "//*lim", "//*rob"});
        const bool takesValue = directive == "//*sp" || directive == "//*os" ||
                                directive == "//*sbl" || directive == "//*spsem";
        lines.push_back(directive + (takesValue ? value() : ""));
        directiveLast = chance(5);
        if (directiveLast) break;
        std::string below = chance(70)
                                ? signalLine(pick({"'sem", "'sp", "'os", "'sz", "'szl", "'s"}))
                            : chance(50) ? anyLine()
                                         : pick({"//*sp", "//%\t50", "'z_z\t5\t9"});
        if (!mix.zoneBelowDirective && below.starts_with("'z_p")) below = signalLine("'s");
        lines.push_back(below);
        break;
      }
      case 3:
        lines.push_back(positioned(
            "'z_p", chance(80) ? 5 : 4,
            {"0", mix.oversizedSpeed && chance(10) ? "99999999999"
                                                   : pick({"60", "40", "100", "110", "2600"})}));
        break;
      case 4:
        if (openBlocks > 0 && chance(70)) {
          lines.push_back("//**");
          --openBlocks;
        } else {
          lines.push_back("//%\t" + pick({"0", "30", "50", "100", "300", "x"}));
          ++openBlocks;
        }
        break;
      default:
        lines.push_back(anyLine());
        break;
    }
  }
  while (!directiveLast && openBlocks-- > 0 && chance(80)) lines.push_back("//**");
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace trakmer

#endif  // TRAKMER_TESTING_MODULE_MAKER_H_

#include "plot/module_picture.h"

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "check/compiler_style.h"
#include "check/module_check.h"
#include "modules/module_copier.h"
#include "pack/catalogue.h"
#include "routeline/console.h"
#include "rules/random.h"

namespace trakmer {

namespace {

// The position of every line of `module` as a copy from position 0 gives it:
// its own field 2 where the rules shift it, else that of the next line with
// one, else that of the last line before it. Index 0 stands for the header.
std::vector<std::int32_t> linePositions(TextReader& module) {
  module.rewind();
  std::vector<std::optional<std::int32_t>> own(1);
  RouteLine line;
  while (!module.atEnd()) {
    readRouteLine(line, module);
    const FieldText& keyword = line.field(1);
    std::int32_t position = 0;
    const bool positioned = !keyword.empty() && keyword.front() != '/' &&
                            parseWholeNumber(fieldAt(line, 2).view(), position);
    own.push_back(positioned ? std::optional(position) : std::nullopt);
  }
  std::vector<std::optional<std::int32_t>> filled = own;
  std::optional<std::int32_t> near;
  for (std::size_t i = own.size(); i-- > 1;) {
    if (own[i]) near = own[i];
    if (!filled[i]) filled[i] = near;
  }
  near.reset();
  for (std::size_t i = 1; i < own.size(); ++i) {
    if (own[i]) near = own[i];
    if (!filled[i]) filled[i] = near;
  }
  std::vector<std::int32_t> positions;
  for (const auto& position : filled) positions.push_back(position.value_or(0));
  return positions;
}

std::vector<FindingMark> findingMarks(TextReader& module) {
  const std::vector<std::int32_t> positions = linePositions(module);
  module.rewind();
  std::map<LineNumber, FindingMark> byLine;
  for (const ModuleFinding& finding : findModuleFindings(module, ModuleUse{})) {
    const Diagnostic& diagnostic = finding.diagnostic;
    const LineNumber line =
        diagnostic.line > 0 && static_cast<std::size_t>(diagnostic.line) < positions.size()
            ? diagnostic.line
            : 0;
    FindingMark& mark = byLine[line];
    mark.line = line;
    mark.position = positions[static_cast<std::size_t>(line)];
    mark.error = mark.error || diagnostic.severity == Severity::error;
    if (!mark.text.empty()) mark.text += "\n";
    mark.text += compilerStyle(diagnostic);
  }
  std::vector<FindingMark> marks;
  for (auto& [line, mark] : byLine) marks.push_back(std::move(mark));
  return marks;
}

}  // namespace

bool isModuleFile(TextReader& file) {
  // Read as readModuleHeader looks for the header, but no further than a
  // route's first speed record, so that a route is not read through.
  file.rewind();
  RouteLine line;
  bool length = false;
  bool module = false;
  while (!module && !file.atEnd()) {
    readRouteLine(line, file);
    const FieldText& keyword = line.field(1);
    if (keyword == "'z_p") break;
    if (!length) {
      length = keyword == kLengthKeyword;
    } else {
      module = keyword == kStationKeywords[0] || keyword == kStationKeywords[1];
    }
  }
  file.rewind();
  return module;
}

RouteProfile moduleProfile(TextReader& module, const ModuleCopy& copy) {
  // The check's findings first: the copy closes the module.
  std::vector<FindingMark> marks = findingMarks(module);
  XoshiroRandom source(copy.seed, Reseeding::keepSequence);
  RunState run(source);
  run.trainKind = copy.train;
  const ModuleName name(module.name().substr(module.name().find_last_of("/\\") + 1));
  std::string route = "//" + name.str() + "\r\n";
  {
    TextWriter writer(&route);
    SilentBuffer silence;
    std::ostream console(&silence);
    std::uint32_t distance = 0;
    module.rewind();
    copyModule(module, writer, distance, run, console);
    writer.close();
  }
  TextReader copied = TextReader::fromString(route, module.name());
  RouteProfile profile = readRouteProfile(copied);
  profile.findings = std::move(marks);
  return profile;
}

}  // namespace trakmer

#include "plot/module_picture.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "messages/translation.h"
#include "modules/module_copier.h"
#include "modules/rule_observer.h"
#include "pack/catalogue.h"
#include "rules/random.h"
#include "rules/route_codes.h"

namespace trakmer {

namespace {

// The position of every line of `module` as a copy from position 0 gives it:
// its own field 2 where the rules shift it, else that of the next line with
// one, else that of the last line before it. Index 0 stands for the header.
std::vector<std::int32_t> linePositions(TextReader& module, std::int32_t& last) {
  module.rewind();
  std::vector<std::optional<std::int32_t>> own(1);
  RouteLine line;
  last = 0;
  while (!module.atEnd()) {
    readRouteLine(line, module);
    const FieldText& keyword = line.field(1);
    std::int32_t position = 0;
    const bool positioned = !keyword.empty() && keyword.front() != '/' &&
                            parseWholeNumber(fieldAt(line, 2).view(), position);
    own.push_back(positioned ? std::optional(position) : std::nullopt);
    if (positioned) last = std::max(last, position);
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

// The marks of `findings`, one for each line, at the positions `at` of the lines.
std::vector<FindingMark> findingMarks(const std::vector<LineFinding>& findings,
                                      const std::vector<std::int32_t>& at) {
  std::map<LineNumber, FindingMark> byLine;
  for (const LineFinding& finding : findings) {
    const LineNumber line =
        finding.line > 0 && static_cast<std::size_t>(finding.line) < at.size() ? finding.line : 0;
    FindingMark& mark = byLine[line];
    mark.line = line;
    mark.position = at[static_cast<std::size_t>(line)];
    mark.error = mark.error || finding.error;
    if (!mark.text.empty()) mark.text += "\n";
    mark.text += finding.text;
  }
  std::vector<FindingMark> marks;
  for (auto& [line, mark] : byLine) marks.push_back(std::move(mark));
  return marks;
}

// Tells, while a module is copied, which module line each line of the copy
// comes from, as the rules tell what they take: a line of the module, the
// sign records written before it and the speed record after it; the copy's
// header (its "//name" line and start record) comes from line 0.
class CopyLines final : public RuleObserver {
 public:
  explicit CopyLines(const std::string& route) : route_(route) {}

  // The module line of each line of the copy, from line 1 of the copy on.
  std::vector<LineNumber> finish() {
    assignUpTo(linesWritten(), lastTaken_);
    return std::move(lines_);
  }

  void callBegins(LineNumber, std::size_t, const RouteLine&) override {
    // What came since the line before is that line's speed record.
    assignUpTo(linesWritten(), lastTaken_);
  }
  void lineTaken(LineNumber number, const RouteLine&) override {
    assignUpTo(linesWritten(), number);
    lastTaken_ = number;
  }

 private:
  std::size_t linesWritten() {
    for (; scanned_ < route_.size(); ++scanned_) {
      if (route_[scanned_] == '\n') ++written_;
    }
    return written_;
  }
  void assignUpTo(std::size_t lines, LineNumber number) {
    while (lines_.size() < lines) lines_.push_back(number);
  }

  const std::string& route_;
  std::size_t scanned_ = 0;
  std::size_t written_ = 0;
  std::vector<LineNumber> lines_;
  LineNumber lastTaken_ = 0;
};

// moduleCopyText, with the module line that each line of the copy comes from
// (see CopyLines) in `lines` when it is given.
std::string copyModuleAlone(TextReader& module, const ModuleCopy& copy,
                            std::vector<LineNumber>* lines = nullptr) {
  XoshiroRandom source(copy.seed, Reseeding::keepSequence);
  RunState run(source);
  run.trainKind = copy.train;
  const ModuleName name(module.name().substr(module.name().find_last_of("/\\") + 1));
  std::string route = moduleNameLine(name.view());
  // The observer reads the copy as it grows; a copy that it is told of is
  // the copy that copyModule makes, line for line.
  CopyLines copyLines(route);
  TextWriter writer(&route);
  std::uint32_t distance = 0;
  observeModule(module, &writer, distance, run, copyLines);
  module.close();
  writer.close();
  if (lines != nullptr) *lines = copyLines.finish();
  return route;
}

}  // namespace

bool isModuleFile(TextReader& file) {
  // Read as readModuleHeader looks for the header, but no further than a
  // route's first module start, so that a route is not read through.
  file.rewind();
  RouteLine line;
  bool length = false;
  bool module = false;
  bool afterModuleName = false;
  while (!module && !file.atEnd()) {
    readRouteLine(line, file);
    const FieldText& keyword = line.field(1);
    if (afterModuleName && keyword == kSpeedRecordKeyword) break;
    afterModuleName = isModuleNameLine(line);
    if (!length) {
      length = isHeaderLine(HeaderLine::length, keyword);
    } else {
      module = isHeaderLine(HeaderLine::station, keyword);
    }
  }
  file.rewind();
  return module;
}

std::string moduleCopyText(TextReader& module, const ModuleCopy& copy) {
  return copyModuleAlone(module, copy, nullptr);
}

ModuleProfile moduleProfile(TextReader& module, const ModuleCopy& copy,
                            const std::vector<LineFinding>& findings) {
  ModuleProfile drawn;
  module.rewind();
  ModuleHeader header;
  HeaderLines headerLines;
  readModuleHeader(module, header, &headerLines);
  drawn.moduleLength = header.length * kPositionPerLength;
  // The lines' positions first: the copy closes the module.
  const std::vector<std::int32_t> positions = linePositions(module, drawn.lastPosition);
  std::vector<FindingMark> marks = findingMarks(findings, positions);
  std::vector<LineNumber> copyLines;
  const std::string route = copyModuleAlone(module, copy, &copyLines);
  TextReader copied = TextReader::fromString(route, module.name());
  drawn.profile = readRouteProfile(copied);
  // The facts name the lines of the module that the copy's lines come from.
  const auto moduleLine = [&](LineNumber copyLine) -> LineNumber {
    if (copyLine <= 0) return 0;
    const LineNumber line = static_cast<std::size_t>(copyLine) <= copyLines.size()
                                ? copyLines[static_cast<std::size_t>(copyLine) - 1]
                                : 0;
    return line == 0 ? std::max(headerLines.station, LineNumber{1}) : line;
  };
  RouteFacts& facts = drawn.profile;
  facts.lineFeedLine = facts.lineFeedLine != 0 ? moduleLine(facts.lineFeedLine) : 0;
  facts.unclosedZoneLine = facts.unclosedZoneLine != 0 ? moduleLine(facts.unclosedZoneLine) : 0;
  if (facts.passedOver.count > 0)
    facts.passedOver.firstLine = moduleLine(facts.passedOver.firstLine);
  // Every finding is marked: one whose line the copy does not reach at its end.
  for (FindingMark& mark : marks) {
    const std::int32_t at =
        std::clamp(mark.position, std::min(0, facts.firstPosition), facts.lastPosition);
    if (at == mark.position) continue;
    mark.position = at;
    // In the messages' code page, as the findings below it are.
    mark.text = tr("line %d lies outside this copy of the module", mark.line) + "\n" + mark.text;
  }
  drawn.profile.findings = std::move(marks);
  return drawn;
}

}  // namespace trakmer

/*
 * Runs the copier's own header search and judges what it found, so that the findings agree with
 * what the generator reads. checkHeader makes the search once, and the HeaderLines it fills, with
 * line number 0 for a line not found, steer the steps after it. The typo scan reads the module a
 * second time, while the checks for missing lines and for values work from the search's result.
 * Values are judged only once both lines are known to be there.
 */
#include "check/header_findings.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "check/compiler_style.h"
#include "check/finding_words.h"
#include "check/keyword_typos.h"
#include "messages/translation.h"
#include "modules/module_copier.h"

namespace trakmer {

namespace {

// Typos of the header's keywords on the lines that the header search passes
// over, up to the station line: the line was likely meant as a header line.
void reportHeaderTypos(TextReader& module, const HeaderLines& header, FindingList& findings) {
  // The search has moved the reader on, so the scan starts again from the first line.
  module.rewind();
  RouteLine line;
  while (!module.atEnd() && (header.station == 0 || module.lineNumber() + 1 < header.station)) {
    readRouteLine(line, module);
    const KeywordTypo typo = keywordTypo(line.field(1).view());
    // Near-misses of other keywords, such as "'sem", are left out here. The length line itself
    // drops out too, since keywordTypo gives nothing for an exact keyword.
    const auto meant = std::find_if(typo.meant.begin(), typo.meant.end(), [](std::string_view k) {
      return k == kLengthKeyword || k == kStationKeywords[0] || k == kStationKeywords[1];
    });
    if (meant == typo.meant.end()) continue;
    const bool length = *meant == kLengthKeyword;
    // 0 when the search found no such line; the message then has no line to name.
    const LineNumber found = length ? header.length : header.station;
    const std::string shown = quoted(line.field(1).view());
    const std::string like = likeness(typo, line.field(1).view());
    findings.add(module.lineNumber(), Severity::warning,
                 found == 0
                     ? tr("keyword %s %s: the header's search passes over this line", shown, like)
                 : length ? tr("keyword %s %s: the header's search passes over this line, and "
                               "reads the length from line %d",
                               shown, like, found)
                          : tr("keyword %s %s: the header's search passes over this line, and "
                               "reads the station code from line %d",
                               shown, like, found));
  }
}

// A header line that the search did not find; false for none.
bool reportMissingLine(const HeaderLines& lines, LineNumber lastLine, FindingList& findings) {
  // Tested before the station, which is looked for after the length line: without a length line, a
  // station finding would add nothing.
  if (lines.length == 0) {
    // At the last line, where the length is read from; an empty file has line 1 to add it at.
    findings.add(std::max(lastLine, LineNumber{1}), Severity::error,
                 tr("no length line \"//*dlugosc\": the length is read from the last line, and "
                    "no line of the module reaches the route"),
                 {.kind = Claim::Kind::nothingCopied});
    return true;
  }
  if (lines.station == 0) {
    findings.add(lines.length, Severity::error,
                 tr("no station line \"//*stac\" or \"//*stacja\" after the length line: no "
                    "line of the module reaches the route"),
                 {.kind = Claim::Kind::nothingCopied});
    return true;
  }
  return false;
}

// The header's values, as the copier takes them.
void reportValues(const ModuleHeader& header, const HeaderLines& lines, const ModuleUse& use,
                  FindingList& findings) {
  const auto value = [&](LineNumber line, std::string_view what, const std::string& text,
                         std::uint8_t kept) {
    // `number` is the value as written and `kept` what the copier stored: 300 is kept as 300 - 256
    // = 44, and the two differ.
    std::int32_t number = 0;
    if (text == EndMarker || !parseWholeNumber(text, number)) {
      findings.add(line, Severity::warning,
                   tr("%s %s is no whole number: it counts as 0", tr(what),
                      quoted(text == EndMarker ? "" : text)));
    } else if (number != kept) {
      findings.add(line, Severity::warning,
                   tr("%s %s is kept in 8 bits: it counts as %d", tr(what), text, kept));
    }
  };
  value(lines.length, msg("length"), lines.lengthText, header.length);
  value(lines.station, msg("station code"), lines.stationText, header.stationCode);
  // Tests the kept value, so a length of 256, kept as 0, gets this finding besides the one about 8
  // bits.
  if (header.length == 0 && use.ordinary) {
    findings.add(lines.length, Severity::warning,
                 tr("length 0 in an ordinary list: the module adds nothing to the route's "
                    "length"));
  }
}

}  // namespace

bool checkHeader(TextReader& module, const ModuleUse& use, ModuleHeader& header,
                 FindingList& findings) {
  HeaderLines lines;
  readModuleHeader(module, header, &lines);
  // Taken before the typo scan, which rewinds the reader and so changes lineNumber().
  const LineNumber lastLine = module.lineNumber();
  // Comes before the test for missing lines, so that a misspelt header keyword is still named when
  // it is why the line is missing.
  reportHeaderTypos(module, lines, findings);
  if (reportMissingLine(lines, lastLine, findings)) return false;
  reportValues(header, lines, use, findings);
  return true;
}

}  // namespace trakmer

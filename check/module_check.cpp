#include "check/module_check.h"

#include <utility>

#include "check/block_findings.h"
#include "check/directive_findings.h"
#include "check/header_findings.h"
#include "check/rule_walks.h"
#include "check/text_check.h"
#include "check/written_line_findings.h"
#include "check/zone_findings.h"
#include "modules/line_rules.h"
#include "modules/module_copier.h"

namespace trakmer {

namespace {

// The findings that the walks through the rules give about the line `number`,
// seen as `line`, in the order a reader takes them: what runs into the
// module's end, the zone it opens, the line below a directive, and what the
// rules write into it.
void reportWhatTheRulesDoWith(LineNumber number, const SeenLine& line,
                              const std::vector<SteeredLine>& steered, FindingList& findings) {
  if (line.endsModule && line.ownRule != kNoRule) {
    if (kKeywordRules[line.ownRule].kind == RuleKind::chanceBlock) {
      reportUnclosedBlock(number, line, findings);
    } else {
      reportDirectiveAtEnd(number, line, findings);
    }
  }
  reportZoneLine(number, line, findings);
  // Of a line that its directive cannot use, that is what there is to say.
  if (line.takenByDirective() && reportUnusableTarget(number, line, steered, findings)) return;
  reportLaterRules(number, line, findings);
  reportFieldsNotWritten(number, line, findings);
}

// The findings that the walks through the rules give, line by line, and
// then those of blocks and zones across the module.
void reportWhatTheRulesDo(const RuleWalks& seen, const ModuleUse& use,
                          const std::vector<SteeredLine>& steered, FindingList& findings) {
  seen.lines.forEach([&](LineNumber number, const SeenLine& line) {
    reportWhatTheRulesDoWith(number, line, steered, findings);
  });
  reportBlocksThatShiftZones(seen, findings);
  reportZonesLeftOpen(seen, use, findings);
}

// The findings of the module's body, after its header.
void checkBody(TextReader& module, const ModuleHeader& header, const ModuleUse& use,
               FindingList& findings) {
  // The walks first: what the text of a line means depends on where they reached it.
  const RuleWalks seen = walkTheRules(module, header.stationCode);
  module.rewind();
  ModuleHeader again;
  readModuleHeader(module, again);
  TextCheck text(findings, seen);
  RouteLine line;
  LineCuts cuts;
  while (!module.atEnd()) {
    readRouteLine(line, module, cuts);
    text.line(line, cuts, module.lineNumber());
  }
  reportWhatTheRulesDo(seen, use, text.steered(), findings);
}

}  // namespace

std::vector<ModuleFinding> findModuleFindings(TextReader& module, const ModuleUse& use) {
  FindingList findings(module.name());
  ModuleHeader header;
  if (checkHeader(module, use, header, findings)) checkBody(module, header, use, findings);
  return std::move(findings).inLineOrder();
}

void checkModule(TextReader& module, const ModuleUse& use, DiagnosticSink& diagnostics) {
  for (const ModuleFinding& finding : findModuleFindings(module, use)) {
    diagnostics.report(finding.diagnostic);
  }
}

}  // namespace trakmer

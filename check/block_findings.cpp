/*
 * Turns what the rule walks recorded about chance blocks into warnings: one for a block whose drop
 * runs to the module's end, one for each block that upsets the pairing of zone lines.
 */
#include "check/block_findings.h"

#include <algorithm>
#include <set>

#include "messages/translation.h"

namespace trakmer {

void reportUnclosedBlock(LineNumber number, const SeenLine& line, FindingList& findings) {
  findings.add(number, Severity::warning,
               tr("//%% block without //**: where it is dropped, the rest of the module (to "
                  "line %d) goes with it",
                  line.blockEnd),
               {.kind = Claim::Kind::restDropped, .to = line.blockEnd});
}

void reportBlocksThatShiftZones(const RuleWalks& seen, FindingList& findings) {
  // Several walks may keep the same block; the set reports it once, and in line order.
  std::set<LineNumber> oddBlocks;
  for (const RuleWalks::Walk& walk : seen.walkList) {
    for (LineNumber block : walk.keptBlocks) {
      const SeenLine& line = seen.lines.at(block);
      if (!line.dropped || line.endsModule) continue;
      const auto zones =
          std::count_if(walk.zoneLines.begin(), walk.zoneLines.end(),
                        [&](LineNumber z) { return z > block && z < line.blockEnd; });
      if (zones % 2 != 0) oddBlocks.insert(block);
    }
  }
  for (LineNumber block : oddBlocks) {
    findings.add(block, Severity::warning,
                 tr("the block holds an odd number of 'z_p lines: kept or dropped, it changes "
                    "which 'z_p lines after it open a limit zone and which close one"),
                 {.kind = Claim::Kind::zonesShift, .to = seen.lines.at(block).blockEnd});
  }
}

}  // namespace trakmer

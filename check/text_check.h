#ifndef TRAKMER_CHECK_TEXT_CHECK_H_
#define TRAKMER_CHECK_TEXT_CHECK_H_

// The check of the text of a module's body, line by line, as the reader reads
// it: what a line's text means where the rules' walks reached it.

#include <array>
#include <cstddef>
#include <vector>

#include "check/module_finding.h"
#include "check/rule_walks.h"
#include "console/diagnostics.h"
#include "modules/line_rules.h"
#include "routeline/route_line.h"

namespace trakmer {

// A line that a directive may have been meant for, or a directive, as the
// text of the body has them in line order.
struct SteeredLine {
  LineNumber number = 0;
  FieldText keyword;
  bool directive = false;
};

// The findings that the text of the body gives, line by line, where the walks
// reached the line: cuts, positions, values, typos, the shape of chance blocks.
class TextCheck {
 public:
  // REQUIRES: `findings` and `seen` outlive the check.
  TextCheck(FindingList& findings, const RuleWalks& seen) : findings_(findings), seen_(seen) {}

  // Checks the body line `number`, read as `line` with `cuts`; the lines
  // come in their order.
  void line(const RouteLine& line, const LineCuts& cuts, LineNumber number);

  // The signal and sign lines and the directives that steer a line, in line order.
  const std::vector<SteeredLine>& steered() const { return steered_; }

 private:
  void cutsOf(const LineCuts& cuts, LineNumber number);
  void announcedClass(const KeywordRule& rule, const RouteLine& line, LineNumber number);
  void chance(const RouteLine& line, LineNumber number);
  void chanceValue(const RouteLine& line, LineNumber number);
  void blockEnd(LineNumber number);
  void position(const RouteLine& line, LineNumber number);
  void typo(const FieldText& keyword, LineNumber number);
  bool fetchedByADirective(LineNumber number) const {
    const SeenLine* seen = seen_.lines.find(number);
    return seen != nullptr && seen->fetchedBy != 0;
  }

  FindingList& findings_;
  const RuleWalks& seen_;
  std::vector<SteeredLine> steered_;
  // The last few keywords found to be no typo: nearly every line repeats one
  // of them, and comparing a text with every keyword is the walk's dearest step.
  std::array<FieldText, 4> noTypos_{};
  std::size_t nextNoTypo_ = 0;
  LineNumber blockLine_ = 0;  // the open "//%" line
};

}  // namespace trakmer

#endif  // TRAKMER_CHECK_TEXT_CHECK_H_

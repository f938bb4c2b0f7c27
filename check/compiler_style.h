#ifndef TRAKMER_CHECK_COMPILER_STYLE_H_
#define TRAKMER_CHECK_COMPILER_STYLE_H_

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "routeline/diagnostics.h"
#include "routeline/run_time_stop.h"

namespace trakmer {

// The stop place of the pack check's output.
inline constexpr StopPlace kCheckOutputPlace{kCheckUnit, 0x0301};

// The pack check's sink: each finding as "file:line: severity: text" on one
// line, as compilers write them, so that editors and CI jump to it; counts the
// errors and warnings for the summary. A failed write stops the run (101).
class CompilerStyleDiagnostics final : public DiagnosticSink {
 public:
  explicit CompilerStyleDiagnostics(std::ostream& out) : out_(out) {}
  void report(const Diagnostic& diagnostic) override;

  int errors() const { return errors_; }
  int warnings() const { return warnings_; }

 private:
  std::ostream& out_;
  int errors_ = 0;
  int warnings_ = 0;
};

// Reports `findings` (all of one file) to `diagnostics` in the order of their
// lines, as a compiler does, those about the whole file last; a note stays
// after the finding it belongs to.
void reportInLineOrder(std::vector<Diagnostic> findings, DiagnosticSink& diagnostics);

// `text` in double quotes, as findings show what a file holds.
inline std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// One finding in the compilers' form, without the line end.
std::string compilerStyle(const Diagnostic& diagnostic);

// Each of `findings` in the compilers' form.
std::vector<std::string> compilerStyle(const std::vector<Diagnostic>& findings);

}  // namespace trakmer

#endif  // TRAKMER_CHECK_COMPILER_STYLE_H_

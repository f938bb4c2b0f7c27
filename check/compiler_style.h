#ifndef TRAKMER_CHECK_COMPILER_STYLE_H_
#define TRAKMER_CHECK_COMPILER_STYLE_H_

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/diagnostics.h"
#include "console/run_time_stop.h"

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

// Passes every finding on to `next` with its file named as it is reached from
// where the user stands, the check having entered `directory` (-C, as given):
// "szlak0a.dat" becomes "DIR/szlak0a.dat". A finding without a file stays so.
class FindingsFromDirectory final : public DiagnosticSink {
 public:
  FindingsFromDirectory(std::string directory, DiagnosticSink& next)
      : directory_(std::move(directory)), next_(next) {}
  void report(const Diagnostic& diagnostic) override;

 private:
  std::string directory_;
  DiagnosticSink& next_;
};

// Reports `findings` (all of one file) to `diagnostics` in the order of their
// lines, as a compiler does, those about the whole file last; a note stays
// after the finding it belongs to.
void reportInLineOrder(std::vector<Diagnostic> findings, DiagnosticSink& diagnostics);

// `text` in double quotes, as findings show what a file holds, its control
// characters escaped (escapeControls), so that a finding stays one line.
std::string quoted(std::string_view text);

// One finding in the compilers' form, without the line end.
std::string compilerStyle(const Diagnostic& diagnostic);

// Each of `findings` in the compilers' form.
std::vector<std::string> compilerStyle(const std::vector<Diagnostic>& findings);

}  // namespace trakmer

#endif  // TRAKMER_CHECK_COMPILER_STYLE_H_

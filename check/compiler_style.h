#ifndef TRAKMER_CHECK_COMPILER_STYLE_H_
#define TRAKMER_CHECK_COMPILER_STYLE_H_

#include <ostream>
#include <string>

#include "routeline/diagnostics.h"

namespace trakmer {

// The pack check's sink: each finding as "file:line: severity: text" on one
// line, as compilers write them, so that editors and CI jump to it; counts the
// errors and warnings for the summary.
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

// One finding in the compilers' form, without the line end.
std::string compilerStyle(const Diagnostic& diagnostic);

}  // namespace trakmer

#endif  // TRAKMER_CHECK_COMPILER_STYLE_H_

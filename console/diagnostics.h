#ifndef TRAKMER_CONSOLE_DIAGNOSTICS_H_
#define TRAKMER_CONSOLE_DIAGNOSTICS_H_

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace trakmer {

// The number of a line of a file, counted from 1: 64 bits, so that a file of
// more lines than 32 bits count is still counted right.
using LineNumber = std::int64_t;

// How much a finding about a file matters.
enum class Severity { error, warning, note };

// One finding about a file of the pack, as a compiler reports one.
struct Diagnostic {
  std::string file;     // empty when the text names what it is about itself
  LineNumber line = 0;  // from 1; 0 for the file as a whole
  Severity severity = Severity::warning;
  std::string text;
  friend bool operator==(const Diagnostic&, const Diagnostic&) = default;
};

// Where the readers of the pack send their findings, so that the generator,
// the pack check and the tests each show or keep them their own way.
class DiagnosticSink {
 public:
  virtual ~DiagnosticSink() = default;
  virtual void report(const Diagnostic& diagnostic) = 0;
};

// The generator's sink: each finding as one line for people on standard
// error, "trakmer: FILE: line N: TEXT" (see writeDiagnostic), in the
// language of the messages.
class ConsoleDiagnostics final : public DiagnosticSink {
 public:
  explicit ConsoleDiagnostics(std::ostream& err) : err_(err) {}
  void report(const Diagnostic& diagnostic) override;

 private:
  std::ostream& err_;
};

// A sink that keeps every finding, in order.
class CollectedDiagnostics final : public DiagnosticSink {
 public:
  void report(const Diagnostic& diagnostic) override { all.push_back(diagnostic); }
  std::vector<Diagnostic> all;
};

// "NAME: the file name is too long": a name refused as one the system would
// not take, in the language of the messages.
std::string nameTooLongMessage(const std::string& name);

// The refusal of `name` for a picture that would replace the route it is
// drawn from.
std::string pictureOverRouteMessage(const std::string& name);

// "a, b, c": the items of a list in a message.
std::string listed(const std::vector<std::string>& items);
std::string listed(const std::vector<LineNumber>& numbers);

}  // namespace trakmer

#endif  // TRAKMER_CONSOLE_DIAGNOSTICS_H_

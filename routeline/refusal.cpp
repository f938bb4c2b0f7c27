/*
 * Writes a refusal's message as a diagnostic and returns its code.
 */
#include "routeline/refusal.h"

#include "routeline/console.h"

namespace trakmer {

int refuse(std::ostream& err, const Refusal& refusal) {
  writeDiagnostic(err, refusal.message);
  return refusal.code;
}

}  // namespace trakmer

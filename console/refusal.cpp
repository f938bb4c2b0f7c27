/*
 * Prints a refusal through writeDiagnostic and hands its code back to the caller.
 */
#include "console/refusal.h"

#include "console/console.h"

namespace trakmer {

int refuse(std::ostream& err, const Refusal& refusal) {
  writeDiagnostic(err, refusal.message);
  return refusal.code;
}

}  // namespace trakmer

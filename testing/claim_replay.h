#ifndef TRAKMER_TESTING_CLAIM_REPLAY_H_
#define TRAKMER_TESTING_CLAIM_REPLAY_H_

// Test support: holds the pack check's findings about a module to what the
// generator does, by replaying what each finding claims through the line
// rules, so that a finding that says what the generator does not do fails.

#include <cstdint>
#include <string>
#include <vector>

#include "check/module_finding.h"

namespace trakmer {

// Copies `module` (its bytes) into a route for both trains, once with the
// draws of each walk of the check (walkDraws) and once for each seed from 1
// to `seeds`, and returns a text for each claim of `findings` that one
// of these copies contradicts; none when every claim holds.
std::vector<std::string> falseClaims(const std::string& module,
                                     const std::vector<ModuleFinding>& findings, int seeds);

// What the generator makes of `module` (its bytes) alone, from position 0: for
// both trains, once with each draw of kDrawsOfEveryOutcome given to every draw
// and once for each seed from 1 to `seeds`, the route text with the module's
// length, or the stop of the run. Two modules that give the same are one to
// the generator, whatever their texts.
std::vector<std::string> copiesOfModule(const std::string& module, int seeds);

// True when some copy of `module`, made as falseClaims makes them, ends with
// a limit zone open.
bool leavesZoneOpen(const std::string& module, int seeds);

// True when in some copy of `module`, made as falseClaims makes them, a rule
// stores a text behind the end of the line `line`.
bool storesBehindLineEnd(const std::string& module, LineNumber line, int seeds);

}  // namespace trakmer

#endif  // TRAKMER_TESTING_CLAIM_REPLAY_H_

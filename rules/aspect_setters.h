#ifndef TRAKMER_RULES_ASPECT_SETTERS_H_
#define TRAKMER_RULES_ASPECT_SETTERS_H_

#include "routeline/route_line.h"
#include "rules/random.h"
#include "rules/run_state.h"

namespace trakmer {

// The setters turn the class a signal is to show into the texts of its line,
// in place. They store through setField: a text stored into the field that
// holds the end marker lengthens the line by that field, one further behind
// changes nothing, so a line of at most 4 fields keeps its length. Each adds
// the fields whose texts lay behind the line's end to `notReached`, when
// given, for a tool that tells module authors so.

// How setSemAspect learns the class of the following signal: drawn with
// standardAspectDraw, or given by the rule that calls it.
enum class SemMode { drawNext, givenNext };

// Shows `aspect` on the signal that follows a "//*sbl" line: 0 and 11 make it
// a sign line "'s" of 7 fields, 4, 6 and 10 an "'sem" line of 8 fields. Any
// other class leaves the line as it is, field 1 included.
void setSblAspect(RouteLine& line, SpeedClass aspect, FieldMask* notReached = nullptr);

// Shows `aspect` on an "'os" signal: 4, 6 and 10 make it an "'sem" line of 8
// fields, 11 a sign line "'s" with "101" in field 7, and any other class a sign
// line "'s" whose other fields stay.
void setOsAspect(RouteLine& line, SpeedClass aspect, FieldMask* notReached = nullptr);

// Shows `aspect` on an "'sp" signal: 4, 6 and 10 make it an "'sem" line of 8
// fields, 0 and 11 a sign line "'s" with "140" or "144" in field 7, and any
// other class a sign line "'s" whose other fields stay.
void setSpAspect(RouteLine& line, SpeedClass aspect, FieldMask* notReached = nullptr);

// Makes the line an "'sem" line of 8 fields with "4", "2", "3" in fields 6 to
// 8, whatever it held. REQUIRES: at least 5 fields, for the line to grow.
void setSzAspect(RouteLine& line, FieldMask* notReached = nullptr);

// Fills an "'sem" line for the signal announced by `nextAspect`: it allows
// that class (4 or 11, drawn, when a stop was announced), field 8 tells
// whether a stop was announced ("1") or not ("3"), and fields 6 and 7 announce
// the next class, drawn in mode drawNext or `givenClass` in mode givenNext.
// `nextAspect` becomes that next class and run.speed.signalSpeed the allowed
// one. Any other line is left as it is, with `nextAspect` and signalSpeed.
// Always recomputes run.speed.allowedSpeed. Draws from run.randomSource: the
// allowed class first, then the next one. Counts the signal that it filled in
// run.summary.mainSignals, by the class it allows.
void setSemAspect(RouteLine& line, SemMode mode, SpeedClass givenClass, SpeedClass& nextAspect,
                  RunState& run, FieldMask* notReached = nullptr);

// Stores into fields 6 and 7 the indication of a signal that allows `own` and
// announces `next`. A pair with no indication (own above 11, or next other than
// 0, 4, 6, 10, 11) leaves both fields as they are.
void setSemIndication(RouteLine& line, SpeedClass own, SpeedClass next);

}  // namespace trakmer

#endif  // TRAKMER_RULES_ASPECT_SETTERS_H_

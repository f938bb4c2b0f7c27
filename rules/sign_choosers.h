#ifndef TRAKMER_RULES_SIGN_CHOOSERS_H_
#define TRAKMER_RULES_SIGN_CHOOSERS_H_

#include "routeline/route_line.h"
#include "rules/random.h"

namespace trakmer {

// The choosers draw the speed of a placeholder sign and write the sign text
// that shows it into field kSignCodeField (7), through setField: a sign line
// of 6 fields grows to 7, one of at most 5 keeps its length, and then field 7
// goes into `notReached` when that is given.

// The field of a sign line that holds its code.
inline constexpr int kSignCodeField = 7;

// Which limit sign a line is: the one announced by "//*lim" or by "//*rob".
enum class LimitSignKind { limKind, robKind };

// Draws the class of the limit sign `line` (4, 6 or 9 for limKind; 1, 3 or 4
// for robKind) with one draw from `source`, writes its sign text into field 7
// and returns it. Field 1 keeps the keyword the module gave the line.
SpeedClass chooseLimitSign(RouteLine& line, LimitSignKind kind, RandomSource& source,
                           FieldMask* notReached = nullptr);

// Draws the line speed (10 or 11) into `lineSpeed` with one draw from
// `source`, and makes `line` a sign line "'s" showing it in field 7.
void chooseLineSpeedSign(RouteLine& line, SpeedClass& lineSpeed, RandomSource& source,
                         FieldMask* notReached = nullptr);

}  // namespace trakmer

#endif  // TRAKMER_RULES_SIGN_CHOOSERS_H_

#ifndef TRAKMER_ROUTELINE_ROUTE_UNITS_H_
#define TRAKMER_ROUTELINE_ROUTE_UNITS_H_

// The units of a route and the size of a module's name, named once for the
// generator and for the tools that read a route back (the summary, the picture).

#include <cstddef>
#include <cstdint>

namespace trakmer {

// A unit of module length ("//*dlugosc", the route's distance) is half a kilometre.
inline constexpr std::uint32_t kLengthPerKm = 2;

// One unit of module length is this many units of route position (field 2).
inline constexpr std::int32_t kPositionPerLength = 100000;

// Route position units in one kilometre.
inline constexpr std::int64_t kPositionPerKm = std::int64_t{kLengthPerKm} * kPositionPerLength;

// The characters of a module's name that the catalogue keeps, and that the
// route's "//name" lines hold: a DOS name such as "stacja0a.dat".
inline constexpr std::size_t kModuleNameLength = 12;

}  // namespace trakmer

#endif  // TRAKMER_ROUTELINE_ROUTE_UNITS_H_

#ifndef TRAKMER_TESTING_ROUTE_LINE_FIELDS_H_
#define TRAKMER_TESTING_ROUTE_LINE_FIELDS_H_

// Helpers for tests that look at the fields of route lines.

#include <string>
#include <string_view>

#include "routeline/route_line.h"

namespace trakmer {

// The fields of `line` joined by "|", so that empty fields show.
inline std::string joined(const RouteLine& line) {
  std::string text;
  for (int k = 1; k <= fieldCount(line); ++k) {
    if (k > 1) text += '|';
    text += line.field(k).view();
  }
  return text;
}

// A line of `count` fields: `keyword`, then each field's own number, so that a
// field left alone shows where it stands.
inline RouteLine numberedLine(std::string_view keyword, int count) {
  RouteLine line;
  line.field(1) = keyword;
  for (int k = 2; k <= count; ++k) line.field(k) = std::to_string(k);
  line.field(count + 1) = EndMarker;
  return line;
}

}  // namespace trakmer

#endif  // TRAKMER_TESTING_ROUTE_LINE_FIELDS_H_

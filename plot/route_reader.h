#ifndef TRAKMER_PLOT_ROUTE_READER_H_
#define TRAKMER_PLOT_ROUTE_READER_H_

// The reader of route files behind readRouteFile, for the plot's own readings
// that take a route file up again at a line where an earlier reading stood.

#include <cstdint>
#include <string>

#include "plot/route_profile.h"
#include "routeline/route_line.h"

namespace trakmer {

// What a line tells about the "'z_p" line that may follow it.
enum class LineRole { other, moduleName, aspectRecord, limitSign };

// What the reading of a route file carries from one line to the next: what
// the line before told, the module being read and the limit zone in force.
// A reading given the state it had before a line reads that line, and all
// after it, as it did.
struct LineState {
  LineNumber lineNumber = 0;
  LineRole previous = LineRole::other;
  // Fields 2, 3 and 5 of the line before, which a speed record after it repeats.
  FieldText previousField2;
  FieldText previousField3;
  FieldText previousField5;
  std::int32_t previousPosition = 0;
  int previousAspectKmh = 0;  // of an aspect sign record
  bool zoneOpen = false;
  std::int32_t zoneBegin = 0;
  LineNumber zoneLine = 0;
  int modules = 0;
  std::string moduleName;       // of the module being read (12 characters at most)
  bool moduleStartDue = false;  // its first position is still to come
  bool anyPosition = false;
};

// One reading of a route file: its state, the facts so far and where what
// the lines show goes.
struct ProfileReader : LineState {
  explicit ProfileReader(ProfileSink& into) : sink(into) {}
  ProfileSink& sink;
  RouteFacts facts;
};

// Reads `line`, the next line of the file.
void readOneLine(ProfileReader& reader, const RouteLine& line);

// Ends the reading at the end of the file: marks the start of a module whose start is still due,
// ends a zone left open, and completes the facts.
void finishReading(ProfileReader& reader);

}  // namespace trakmer

#endif  // TRAKMER_PLOT_ROUTE_READER_H_

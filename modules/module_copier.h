#ifndef TRAKMER_MODULES_MODULE_COPIER_H_
#define TRAKMER_MODULES_MODULE_COPIER_H_

#include <cstdint>
#include <ostream>

#include "modules/module_context.h"

namespace trakmer {

// Reads the header of an open module: the length from the first "//*dlugosc"
// line, then the station code from the next "//*stac" or "//*stacja" line.
// Leaves the file at the first body line. A module with no data at all has
// length 0 and station code 0.
void readModuleHeader(TextReader& moduleFile, ModuleHeader& header);

// Copies one open module into the route: its header, its start speed record,
// then every body line through the line rules, with one "*" per line on the
// console and a line end after the module. Adds the module's length to
// `distance`, counts its station in run.summary and closes the module file.
void copyModule(TextReader& moduleFile, TextWriter& routeFile, std::uint32_t& distance,
                RunState& run, std::ostream& console);

}  // namespace trakmer

#endif  // TRAKMER_MODULES_MODULE_COPIER_H_

#ifndef TRAKMER_MODULES_RECORDS_H_
#define TRAKMER_MODULES_RECORDS_H_

#include <string_view>

#include "files/text_file.h"
#include "routeline/route_line.h"
#include "rules/random.h"

namespace trakmer {

// The speed text of a class: "15" for class 1, otherwise the class times ten.
const FieldText& speedText(SpeedClass speedClass);

// Writes the sign record "'s", fields 2 to 5 of `line`, "1", `code` to the
// route at once, so that it stands before `line`. A line of fewer than five
// fields ends the record at its own end marker.
void writeSignRecord(const RouteLine& line, std::string_view code, TextWriter& route);

// Fills `record` with the speed record "'z_p", first, second, third and the
// speed text of `speedClass`, cutting off whatever followed. The texts are taken by
// value, so they may be fields of `record` itself.
void buildSpeedRecord(RouteLine& record, SpeedClass speedClass, FieldText first, FieldText second,
                      FieldText third);

// Writes a speed record to the route at once; `third` is put into plain
// integer form first (a text that is no whole number becomes "0").
void writeSpeedRecord(SpeedClass speedClass, const FieldText& first, const FieldText& second,
                      const FieldText& third, TextWriter& route);

}  // namespace trakmer

#endif  // TRAKMER_MODULES_RECORDS_H_

#include "modules/records.h"

namespace trakmer {

FieldText speedText(SpeedClass speed) {
  if (speed == 1) return FieldText("15");
  return decimalText(speed * 10);
}

// The records are formatted straight into the route's buffer: one comes with
// nearly every signal and sign line.

void writeSignRecord(const RouteLine& line, std::string_view code, TextWriter& route) {
  LineFormatter record(route);
  record.field("'s");
  for (int k = 2; k <= 5; ++k) record.field(line.field(k));
  record.field("1");
  record.field(code);
  record.finish();
}

void buildSpeedRecord(RouteLine& record, SpeedClass speed, FieldText first, FieldText second,
                      FieldText third) {
  record.field(1) = "'z_p";
  record.field(2) = first;
  record.field(3) = second;
  record.field(4) = third;
  record.field(5) = speedText(speed);
  record.field(6) = EndMarker;
}

void writeSpeedRecord(SpeedClass speed, const FieldText& first, const FieldText& second,
                      const FieldText& third, TextWriter& route) {
  LineFormatter record(route);
  record.field("'z_p");
  record.field(first);
  record.field(second);
  record.number(integerValue(third.view()));
  record.field(speedText(speed));
  record.finish();
}

}  // namespace trakmer

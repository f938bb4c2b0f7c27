#include "modules/records.h"

namespace trakmer {

FieldText speedText(SpeedClass speed) {
  if (speed == 1) return FieldText("15");
  return decimalText(speed * 10);
}

void writeSignRecord(const RouteLine& line, std::string_view code, TextWriter& route) {
  RouteLine record;
  record.field(1) = "'s";
  for (int k = 2; k <= 5; ++k) record.field(k) = line.field(k);
  record.field(6) = "1";
  record.field(7) = code;
  record.field(8) = EndMarker;
  writeRouteLine(record, route);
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
  RouteLine record;
  buildSpeedRecord(record, speed, first, second, decimalText(integerValue(third.view())));
  writeRouteLine(record, route);
}

}  // namespace trakmer

#include "modules/records.h"

#include <array>

namespace trakmer {

const FieldText& speedText(SpeedClass speed) {
  // Every signal and sign line writes one; the 256 texts are made once.
  static const std::array<FieldText, 256> kTexts = [] {
    std::array<FieldText, 256> texts;
    for (std::size_t k = 0; k < texts.size(); ++k) {
      texts[k] = decimalText(static_cast<std::int32_t>(k * 10));
    }
    texts[1] = "15";
    return texts;
  }();
  return kTexts[speed];
}

// The records are formatted straight into the route's buffer: one comes with
// nearly every signal and sign line. Their fixed texts are made at compile
// time, so that each is copied as one block.
constexpr FieldText kSignKeyword("'s");
constexpr FieldText kSignKind("1");
constexpr FieldText kSpeedKeyword("'z_p");

void writeSignRecord(const RouteLine& line, std::string_view code, TextWriter& route) {
  LineFormatter record(route);
  record.field(kSignKeyword);
  for (int k = 2; k <= 5; ++k) record.field(line.field(k));
  record.field(kSignKind);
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
  record.field(kSpeedKeyword);
  record.field(first);
  record.field(second);
  record.number(integerValue(third.view()));
  record.field(speedText(speed));
  record.finish();
}

}  // namespace trakmer

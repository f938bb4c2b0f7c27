#include "modules/records.h"

#include <array>
#include <string_view>
#include <utility>

#include "rules/route_codes.h"

namespace trakmer {

namespace {

// The speed texts of the 256 classes, made at compile time: every signal and
// sign line writes one.
constexpr std::array<FieldText, 256> kSpeedTexts = [] {
  std::array<FieldText, 256> texts;
  for (std::size_t speedClass = 0; speedClass < texts.size(); ++speedClass) {
    char digits[4] = {};
    std::size_t size = 0;
    for (int rest = speedKmh(static_cast<SpeedClass>(speedClass)); size == 0 || rest != 0;
         rest /= 10) {
      digits[size++] = static_cast<char>('0' + rest % 10);
    }
    for (std::size_t i = 0; i < size / 2; ++i) std::swap(digits[i], digits[size - 1 - i]);
    texts[speedClass] = std::string_view(digits, size);
  }
  return texts;
}();

}  // namespace

const FieldText& speedText(SpeedClass speedClass) { return kSpeedTexts[speedClass]; }

// The records are formatted straight into the route's buffer: one comes with
// nearly every signal and sign line. Their fixed texts are made at compile
// time, so that each is copied as one block.
constexpr FieldText kSignKeyword(kSignLineKeyword);
constexpr FieldText kSignKind("1");
constexpr FieldText kSpeedKeyword(kSpeedRecordKeyword);

void writeSignRecord(const RouteLine& line, std::string_view code, TextWriter& route) {
  LineFormatter record(route);
  record.field(kSignKeyword);
  for (int k = 2; k <= 5; ++k) record.field(line.field(k));
  record.field(kSignKind);
  record.field(code);
  record.finish();
}

void buildSpeedRecord(RouteLine& record, SpeedClass speedClass, FieldText first, FieldText second,
                      FieldText third) {
  record.field(1) = kSpeedKeyword;
  record.field(2) = first;
  record.field(3) = second;
  record.field(4) = third;
  record.field(5) = speedText(speedClass);
  record.field(6) = EndMarker;
}

void writeSpeedRecord(SpeedClass speedClass, const FieldText& first, const FieldText& second,
                      const FieldText& third, TextWriter& route) {
  LineFormatter record(route);
  record.field(kSpeedKeyword);
  record.field(first);
  record.field(second);
  // Field 4 is the value of the text, which nearly always is that value's
  // decimal text already: then the text is copied.
  if (isDecimalText(third.view())) {
    record.field(third);
  } else {
    record.number(speedRecordField4(third.view()));
  }
  record.field(speedText(speedClass));
  record.finish();
}

}  // namespace trakmer

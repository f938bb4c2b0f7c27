#include "rules/sign_choosers.h"

#include <cstddef>
#include <span>
#include <string_view>

#include "rules/route_codes.h"

namespace trakmer {

namespace {

// A class a sign can show and the text of field 7 that shows it.
struct SignText {
  constexpr SignText(SpeedClass drawn, std::string_view shown) : speedClass(drawn), text(shown) {}
  SpeedClass speedClass;
  FieldText text;  // made at compile time, stored as one block
};

// The draw of one kind of sign and the texts of the classes it gives.
struct SignDraw {
  WeightSet weights;
  std::span<const SignText> texts;
};

constexpr SignText kLimTexts[] = {{4, kLimitSigns[0]}, {6, kLimitSigns[1]}, {9, kLimitSigns[2]}};
constexpr SignText kRobTexts[] = {{1, kWorksSigns[0]}, {3, kWorksSigns[1]}, {4, kWorksSigns[2]}};
constexpr SignText kLineSpeedTexts[] = {{10, kLineSpeed100Sign}, {11, kLineSpeed110Sign}};

// In the order of LimitSignKind.
constexpr SignDraw kLimitSignDraws[] = {
    {limitSignDraw, kLimTexts},
    {worksSignDraw, kRobTexts},
};

constexpr SignDraw kLineSpeedDraw{lineSpeedDraw, kLineSpeedTexts};

void showSpeed(RouteLine& line, const SignDraw& draw, SpeedClass drawn, FieldMask* notReached) {
  for (const SignText& sign : draw.texts) {
    if (sign.speedClass == drawn)
      FieldStores(line, kSignCodeField, notReached).set(kSignCodeField, sign.text);
  }
}

}  // namespace

SpeedClass chooseLimitSign(RouteLine& line, LimitSignKind kind, RandomSource& source,
                           FieldMask* notReached) {
  const SignDraw& draw = kLimitSignDraws[static_cast<std::size_t>(kind)];
  const SpeedClass drawn = pickWeighted(source, draw.weights);
  showSpeed(line, draw, drawn, notReached);
  return drawn;
}

void chooseLineSpeedSign(RouteLine& line, SpeedClass& lineSpeed, RandomSource& source,
                         FieldMask* notReached) {
  lineSpeed = pickWeighted(source, kLineSpeedDraw.weights);
  setField(line, 1, kSignLineKeyword);
  showSpeed(line, kLineSpeedDraw, lineSpeed, notReached);
}

}  // namespace trakmer

#include "rules/aspect_setters.h"

#include <span>
#include <string_view>

#include "rules/route_codes.h"

namespace trakmer {

namespace {

// A field that a setter leaves as it is: the one text with no characters at
// all, not even an empty run of them.
constexpr std::string_view kKeep{};

// One text that a setter stores, or none for kKeep; made at compile time, so
// that storing it copies one block, since every signal line stores several.
struct StoredText {
  constexpr StoredText(std::string_view given)  // NOLINT: the tables give texts.
      : stored(given.data() != kKeep.data()), text(given) {}
  constexpr StoredText(const char* given)  // NOLINT: and text literals.
      : StoredText(std::string_view(given)) {}
  bool stored;
  FieldText text;
};

// The texts of fields 1 and 6 to 9 that show one aspect.
struct FieldTexts {
  StoredText keyword;
  StoredText field6;
  StoredText field7;
  StoredText field8;
  StoredText field9;
};

// The texts a setter stores for one class.
struct AspectRow {
  SpeedClass aspect;
  FieldTexts texts;
};

constexpr FieldTexts kUnchanged{kKeep, kKeep, kKeep, kKeep, kKeep};
constexpr FieldTexts kPlainSign{"'s", kKeep, kKeep, kKeep, kKeep};

constexpr AspectRow kSblAspects[] = {
    {0, {"'s", "1", kBlockStopSign, "@", kKeep}},
    {11, {"'s", "1", kBlockClearSign, "@", kKeep}},
    {4, {"'sem", "4", "2", "3", "@"}},   {6, {"'sem", "4", "2", "3", "@"}},
    {10, {"'sem", "4", "4", "3", "@"}},
};

constexpr AspectRow kOsAspects[] = {
    {4, {"'sem", "3", "2", "3", "@"}},
    {6, {"'sem", "3", "2", "3", "@"}},
    {10, {"'sem", "3", "4", "3", "@"}},
    {11, {"'s", kKeep, kRepeaterClearSign, kKeep, kKeep}},
};

constexpr AspectRow kSpAspects[] = {
    {0, {"'s", kKeep, kDistantStopSign, kKeep, kKeep}},
    {11, {"'s", kKeep, kDistantClearSign, kKeep, kKeep}},
    {4, {"'sem", "4", "2", "3", "@"}},       {6, {"'sem", "4", "2", "3", "@"}},
    {10, {"'sem", "4", "4", "3", "@"}},
};

constexpr FieldTexts kSzAspect{"'sem", "4", "2", "3", "@"};

// Fields 6 and 7 of an "'sem" line for the class it allows (11, or below 11)
// and the class it announces.
struct IndicationRow {
  constexpr IndicationRow(bool full, SpeedClass announced, std::string_view six,
                          std::string_view seven)
      : ownFull(full), next(announced), field6(six), field7(seven) {}
  bool ownFull;
  SpeedClass next;
  FieldText field6;
  FieldText field7;
};

constexpr IndicationRow kSemIndications[] = {
    {true, 0, "0", "1"},   {true, 4, "0", "2"},   {true, 6, "0", "2"},  {true, 10, "5", "4"},
    {true, 11, "5", "0"},  {false, 0, "2", "1"},  {false, 4, "2", "2"}, {false, 6, "2", "2"},
    {false, 10, "2", "4"}, {false, 11, "2", "5"},
};

// The class a signal allows after a stop was announced for it: 4 or 11.
constexpr WeightSet kOwnAfterStopDraw{0, 0, 90, 0, 0, 0, 10};

void storeText(FieldStores& stores, int k, const StoredText& text) {
  if (text.stored) stores.set(k, text.text);
}

// Stores in field order, so that a line ending at field 5, 6 or 7 grows one
// field at a time up to the last text stored.
void applyTexts(RouteLine& line, const FieldTexts& texts) {
  FieldStores stores(line, 9);
  storeText(stores, 1, texts.keyword);
  storeText(stores, 6, texts.field6);
  storeText(stores, 7, texts.field7);
  storeText(stores, 8, texts.field8);
  storeText(stores, 9, texts.field9);
}

const FieldTexts& textsFor(std::span<const AspectRow> table, SpeedClass aspect,
                           const FieldTexts& otherwise) {
  for (const AspectRow& row : table) {
    if (row.aspect == aspect) return row.texts;
  }
  return otherwise;
}

}  // namespace

void setSblAspect(RouteLine& line, SpeedClass aspect) {
  applyTexts(line, textsFor(kSblAspects, aspect, kUnchanged));
}

void setOsAspect(RouteLine& line, SpeedClass aspect) {
  applyTexts(line, textsFor(kOsAspects, aspect, kPlainSign));
}

void setSpAspect(RouteLine& line, SpeedClass aspect) {
  applyTexts(line, textsFor(kSpAspects, aspect, kPlainSign));
}

void setSzAspect(RouteLine& line) { applyTexts(line, kSzAspect); }

namespace {

void storeIndication(FieldStores& stores, SpeedClass own, SpeedClass next) {
  if (own > kFullSpeed) return;
  for (const IndicationRow& row : kSemIndications) {
    if (row.ownFull == (own == kFullSpeed) && row.next == next) {
      stores.set(6, row.field6);
      stores.set(7, row.field7);
      return;
    }
  }
}

}  // namespace

void setSemIndication(RouteLine& line, SpeedClass own, SpeedClass next) {
  FieldStores stores(line, 7);
  storeIndication(stores, own, next);
}

void setSemAspect(RouteLine& line, SemMode mode, SpeedClass givenClass, SpeedClass& nextAspect,
                  RunState& run) {
  SpeedState& speed = run.speed;
  if (line.field(1) == "'sem") {
    const bool stopAnnounced = nextAspect == 0;
    static constexpr FieldText kStopMark("1");
    static constexpr FieldText kNoStopMark("3");
    const FieldText& stopMark = stopAnnounced ? kStopMark : kNoStopMark;
    const SpeedClass own =
        stopAnnounced ? pickWeighted(run.randomSource, kOwnAfterStopDraw) : nextAspect;
    const SpeedClass next =
        mode == SemMode::drawNext ? pickWeighted(run.randomSource, standardAspectDraw) : givenClass;
    FieldStores stores(line, 8);
    storeIndication(stores, own, next);
    // Field 8 after fields 6 and 7, so that a line of 5 to 7 fields grows to
    // 8 instead of losing the mark behind its end.
    stores.set(8, stopMark);
    nextAspect = next;
    speed.signalSpeed = own;
    ++run.summary.mainSignals[own];
  }
  speed.allowedSpeed = minOfThree(speed.signalSpeed, speed.limitSpeed, speed.lineSpeed);
}

}  // namespace trakmer

#include "rules/aspect_setters.h"

#include <span>
#include <string_view>

namespace trakmer {

namespace {

// A field that a setter leaves as it is: the one text with no characters at
// all, not even an empty run of them.
constexpr std::string_view kKeep{};

// The texts of fields 1 and 6 to 9 that show one aspect, or kKeep. Texts with
// their length, since every signal line stores several of them.
struct FieldTexts {
  std::string_view keyword;
  std::string_view field6;
  std::string_view field7;
  std::string_view field8;
  std::string_view field9;
};

// The texts a setter stores for one class.
struct AspectRow {
  SpeedClass aspect;
  FieldTexts texts;
};

constexpr FieldTexts kUnchanged{kKeep, kKeep, kKeep, kKeep, kKeep};
constexpr FieldTexts kPlainSign{"'s", kKeep, kKeep, kKeep, kKeep};

constexpr AspectRow kSblAspects[] = {
    {0, {"'s", "1", "168", "@", kKeep}}, {11, {"'s", "1", "167", "@", kKeep}},
    {4, {"'sem", "4", "2", "3", "@"}},   {6, {"'sem", "4", "2", "3", "@"}},
    {10, {"'sem", "4", "4", "3", "@"}},
};

constexpr AspectRow kOsAspects[] = {
    {4, {"'sem", "3", "2", "3", "@"}},
    {6, {"'sem", "3", "2", "3", "@"}},
    {10, {"'sem", "3", "4", "3", "@"}},
    {11, {"'s", kKeep, "101", kKeep, kKeep}},
};

constexpr AspectRow kSpAspects[] = {
    {0, {"'s", kKeep, "140", kKeep, kKeep}}, {11, {"'s", kKeep, "144", kKeep, kKeep}},
    {4, {"'sem", "4", "2", "3", "@"}},       {6, {"'sem", "4", "2", "3", "@"}},
    {10, {"'sem", "4", "4", "3", "@"}},
};

constexpr FieldTexts kSzAspect{"'sem", "4", "2", "3", "@"};

// Fields 6 and 7 of an "'sem" line for the class it allows (11, or below 11)
// and the class it announces.
struct IndicationRow {
  bool ownFull;
  SpeedClass next;
  std::string_view field6;
  std::string_view field7;
};

constexpr IndicationRow kSemIndications[] = {
    {true, 0, "0", "1"},   {true, 4, "0", "2"},   {true, 6, "0", "2"},  {true, 10, "5", "4"},
    {true, 11, "5", "0"},  {false, 0, "2", "1"},  {false, 4, "2", "2"}, {false, 6, "2", "2"},
    {false, 10, "2", "4"}, {false, 11, "2", "5"},
};

// The class a signal allows after a stop was announced for it: 4 or 11.
constexpr WeightSet kOwnAfterStopDraw{0, 0, 90, 0, 0, 0, 10};

void storeText(RouteLine& line, int k, std::string_view text) {
  if (text.data() != kKeep.data()) setField(line, k, text);
}

// Stores in field order, so that a line ending at field 5, 6 or 7 grows one
// field at a time up to the last text stored.
void applyTexts(RouteLine& line, const FieldTexts& texts) {
  storeText(line, 1, texts.keyword);
  storeText(line, 6, texts.field6);
  storeText(line, 7, texts.field7);
  storeText(line, 8, texts.field8);
  storeText(line, 9, texts.field9);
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

void setSemIndication(RouteLine& line, SpeedClass own, SpeedClass next) {
  if (own > kFullSpeed) return;
  for (const IndicationRow& row : kSemIndications) {
    if (row.ownFull == (own == kFullSpeed) && row.next == next) {
      setField(line, 6, row.field6);
      setField(line, 7, row.field7);
      return;
    }
  }
}

void setSemAspect(RouteLine& line, SemMode mode, SpeedClass givenClass, SpeedClass& nextAspect,
                  RunState& run) {
  SpeedState& speed = run.speed;
  if (line.field(1) == "'sem") {
    const bool stopAnnounced = nextAspect == 0;
    const std::string_view stopMark = stopAnnounced ? "1" : "3";
    const SpeedClass own =
        stopAnnounced ? pickWeighted(run.randomSource, kOwnAfterStopDraw) : nextAspect;
    const SpeedClass next =
        mode == SemMode::drawNext ? pickWeighted(run.randomSource, standardAspectDraw) : givenClass;
    setSemIndication(line, own, next);
    // Field 8 after fields 6 and 7, so that a line of 5 to 7 fields grows to
    // 8 instead of losing the mark behind its end.
    setField(line, 8, stopMark);
    nextAspect = next;
    speed.signalSpeed = own;
    ++run.summary.mainSignals[own];
  }
  speed.allowedSpeed = minOfThree(speed.signalSpeed, speed.limitSpeed, speed.lineSpeed);
}

}  // namespace trakmer

/*
 * Rewrites a signal's line in place so that it shows a speed class. The setters for "sbl", "os"
 * and "sp" look up a row by class, fall back to a default set of texts, and hand the result to
 * applyTexts, which stores just the texts marked as stored. Main signals take another path:
 * setSemAspect settles two classes, stores the indication and the stop mark, and passes its result
 * on through nextAspect and the run's speeds. Calls to it must follow the order of the route,
 * because the class one signal announces is the class the next one allows.
 */
#include "rules/aspect_setters.h"

#include <span>
#include <string_view>

#include "rules/setter_tables.h"

namespace trakmer {

namespace {

using namespace setter_tables;

void storeText(FieldStores& stores, int k, const StoredText& text) {
  if (text.stored) stores.set(k, text.text);
}

// Stores in field order, so that a line ending at field 5, 6 or 7 grows one
// field at a time up to the last text stored.
void applyTexts(RouteLine& line, const FieldTexts& texts, FieldMask* notReached) {
  FieldStores stores(line, 9, notReached);
  storeText(stores, kStoredFields[0], texts.keyword);
  storeText(stores, kStoredFields[1], texts.field6);
  storeText(stores, kStoredFields[2], texts.field7);
  storeText(stores, kStoredFields[3], texts.field8);
  storeText(stores, kStoredFields[4], texts.field9);
}

// Gives back a reference to the first matching row's texts or to `otherwise` itself, so both must
// outlive the use of the result.
const FieldTexts& textsFor(std::span<const AspectRow> table, SpeedClass aspect,
                           const FieldTexts& otherwise) {
  for (const AspectRow& row : table) {
    if (row.aspect == aspect) return row.texts;
  }
  return otherwise;
}

}  // namespace

void setSblAspect(RouteLine& line, SpeedClass aspect, FieldMask* notReached) {
  applyTexts(line, textsFor(kSblAspects, aspect, kUnchanged), notReached);
}

void setOsAspect(RouteLine& line, SpeedClass aspect, FieldMask* notReached) {
  applyTexts(line, textsFor(kOsAspects, aspect, kPlainSign), notReached);
}

void setSpAspect(RouteLine& line, SpeedClass aspect, FieldMask* notReached) {
  applyTexts(line, textsFor(kSpAspects, aspect, kPlainSign), notReached);
}

void setSzAspect(RouteLine& line, FieldMask* notReached) {
  applyTexts(line, kSzAspect, notReached);
}

namespace {

void storeIndication(FieldStores& stores, SpeedClass own, SpeedClass next) {
  // Without this exit, own 12 would compare as "not full speed" and pick up the rows meant for 0
  // to 10.
  if (own > kFullSpeed) return;
  for (const IndicationRow& row : kSemIndications) {
    if (row.ownFull == (own == kFullSpeed) && row.next == next) {
      stores.set(kIndicationField, row.field6);
      stores.set(kIndicationField + 1, row.field7);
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
                  RunState& run, FieldMask* notReached) {
  SpeedState& speed = run.speed;
  if (line.field(1) == kMainSignalKeyword) {
    // Read before nextAspect is overwritten further down; it decides both the mark and whether a
    // class is drawn.
    const bool stopAnnounced = nextAspect == 0;
    static constexpr FieldText kStopMark("1");
    static constexpr FieldText kNoStopMark("3");
    const FieldText& stopMark = stopAnnounced ? kStopMark : kNoStopMark;
    // Has to come before the draw for `next`: after a stop, draws 0 and 95 give own 4 and next 11,
    // and swapping them would change the route that a seed gives.
    const SpeedClass own =
        stopAnnounced ? pickWeighted(run.randomSource, ownAfterStopDraw) : nextAspect;
    const SpeedClass next =
        mode == SemMode::drawNext ? pickWeighted(run.randomSource, standardAspectDraw) : givenClass;
    FieldStores stores(line, kStopMarkField, notReached);
    storeIndication(stores, own, next);
    // Field 8 after fields 6 and 7, so that a line of 5 to 7 fields grows to
    // 8 instead of losing the mark behind its end.
    stores.set(kStopMarkField, stopMark);
    nextAspect = next;
    speed.signalSpeed = own;
    ++run.summary.mainSignals[own];
  }
  speed.allowedSpeed = minOfThree(speed.signalSpeed, speed.limitSpeed, speed.lineSpeed);
}

}  // namespace trakmer

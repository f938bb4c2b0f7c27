#ifndef TRAKMER_RULES_SETTER_TABLES_H_
#define TRAKMER_RULES_SETTER_TABLES_H_

// The texts that the aspect setters store into a signal line for each class,
// as tables: the setters run from them, and what a line needs for them (its
// fields) is read from them at compile time, so that no count stands beside
// them.

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "routeline/route_line.h"
#include "rules/random.h"
#include "rules/route_codes.h"

namespace trakmer::setter_tables {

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
constexpr FieldTexts kPlainSign{kSignLineKeyword, kKeep, kKeep, kKeep, kKeep};

constexpr AspectRow kSblAspects[] = {
    {0, {kSignLineKeyword, "1", kBlockStopSign, "@", kKeep}},
    {11, {kSignLineKeyword, "1", kBlockClearSign, "@", kKeep}},
    {4, {kMainSignalKeyword, "4", "2", "3", "@"}},
    {6, {kMainSignalKeyword, "4", "2", "3", "@"}},
    {10, {kMainSignalKeyword, "4", "4", "3", "@"}},
};

constexpr AspectRow kOsAspects[] = {
    {4, {kMainSignalKeyword, "3", "2", "3", "@"}},
    {6, {kMainSignalKeyword, "3", "2", "3", "@"}},
    {10, {kMainSignalKeyword, "3", "4", "3", "@"}},
    {11, {kSignLineKeyword, kKeep, kRepeaterClearSign, kKeep, kKeep}},
};

constexpr AspectRow kSpAspects[] = {
    {0, {kSignLineKeyword, kKeep, kDistantStopSign, kKeep, kKeep}},
    {11, {kSignLineKeyword, kKeep, kDistantClearSign, kKeep, kKeep}},
    {4, {kMainSignalKeyword, "4", "2", "3", "@"}},
    {6, {kMainSignalKeyword, "4", "2", "3", "@"}},
    {10, {kMainSignalKeyword, "4", "4", "3", "@"}},
};

constexpr FieldTexts kSzAspect{kMainSignalKeyword, "4", "2", "3", "@"};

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

// The fields that the texts of one row store into, in the order stored.
inline constexpr int kStoredFields[] = {1, 6, 7, 8, 9};

// The texts of `texts` in the order of kStoredFields.
constexpr const StoredText* storedTexts(const FieldTexts& texts, int i) {
  const StoredText* all[] = {&texts.keyword, &texts.field6, &texts.field7, &texts.field8,
                             &texts.field9};
  return all[i];
}

// The first field behind field 1 that `texts` store a text into (not the end
// marker), or 0 for none.
constexpr int firstFieldStored(const FieldTexts& texts) {
  for (int i = 1; i < 5; ++i) {
    const StoredText& text = *storedTexts(texts, i);
    if (text.stored && !(text.text == EndMarker)) return kStoredFields[i];
  }
  return 0;
}

// The fewest fields that a line needs for every text of `texts` to reach it:
// a store lengthens a line by the field that holds its end marker, so from
// the first field stored on, each reaches the line as it grows.
constexpr int fieldsNeeded(const FieldTexts& texts) {
  return std::max(0, firstFieldStored(texts) - 1);
}

// The same for every class of a setter's table.
constexpr int fieldsNeeded(std::span<const AspectRow> rows) {
  int needed = 0;
  for (const AspectRow& row : rows) needed = std::max(needed, fieldsNeeded(row.texts));
  return needed;
}

// setSemAspect stores the indication of kSemIndications into this field and
// the next, then the stop mark into kStopMarkField.
inline constexpr int kIndicationField = 6;
inline constexpr int kStopMarkField = 8;
inline constexpr int kSemFieldsNeeded = kIndicationField - 1;

// What field 6 of an "'sem" line that the setters made tells of the signal,
// for a reader of a route.
enum class MainIndication {
  fullSpeed,     // a main signal that allows full speed
  belowFull,     // a main signal that allows less
  noMainSignal,  // a distant, repeater, block or substitute signal shown as "'sem"
  unknown,       // a text that no setter stores there
};

// The tables of the setters of signals other than main ones, which may show
// a restricted aspect as an "'sem" line (with kSzAspect).
inline constexpr std::span<const AspectRow> kOtherSignalTables[] = {kSblAspects, kOsAspects,
                                                                    kSpAspects};

// True when a setter of a signal other than a main one stores `field6` into
// an "'sem" line.
constexpr bool otherSignalStores(std::string_view field6) {
  const auto stores = [&](const FieldTexts& texts) {
    return texts.keyword.text == kMainSignalKeyword && texts.field6.text == field6;
  };
  for (std::span<const AspectRow> rows : kOtherSignalTables) {
    for (const AspectRow& row : rows) {
      if (stores(row.texts)) return true;
    }
  }
  return stores(kSzAspect);
}

// The meaning of `field6` as the setters' tables give it: kSemIndications for
// a main signal, the "'sem" rows of the other setters for the rest.
constexpr MainIndication mainIndicationOf(std::string_view field6) {
  for (const IndicationRow& row : kSemIndications) {
    if (row.field6 == field6)
      return row.ownFull ? MainIndication::fullSpeed : MainIndication::belowFull;
  }
  return otherSignalStores(field6) ? MainIndication::noMainSignal : MainIndication::unknown;
}

// Every field 6 that the setters store tells one thing: no two rows of
// kSemIndications with one text differ in the class they allow, and no other
// signal's "'sem" line has a text of theirs.
static_assert(
    [] {
      for (const IndicationRow& row : kSemIndications) {
        const MainIndication own =
            row.ownFull ? MainIndication::fullSpeed : MainIndication::belowFull;
        if (mainIndicationOf(row.field6.view()) != own || otherSignalStores(row.field6.view()))
          return false;
      }
      return true;
    }(),
    "a text of field 6 means one thing in every setter's table");

// One text of field 6 that the setters store into an "'sem" line, and what it tells.
struct IndicationMeaning {
  FieldText field6;
  MainIndication meaning = MainIndication::unknown;
};

// Every text of field 6 that the setters store into an "'sem" line, each once
// with its meaning (mainIndicationOf), for a reader that looks up many lines;
// the rest of the array is empty texts of no meaning.
inline constexpr auto kIndicationMeanings = [] {
  std::array<IndicationMeaning, std::size(kSemIndications) + 1> meanings{};
  std::size_t count = 0;
  const auto add = [&](const FieldText& text) {
    for (std::size_t i = 0; i < count; ++i) {
      if (meanings[i].field6 == text) return;
    }
    meanings[count++] = {text, mainIndicationOf(text.view())};
  };
  for (const IndicationRow& row : kSemIndications) add(row.field6);
  for (std::span<const AspectRow> rows : kOtherSignalTables) {
    for (const AspectRow& row : rows) {
      if (row.texts.keyword.text == kMainSignalKeyword) add(row.texts.field6.text);
    }
  }
  add(kSzAspect.field6.text);
  return meanings;
}();

// mainIndicationOf, looked up in kIndicationMeanings.
inline MainIndication lookUpMainIndication(const FieldText& field6) {
  for (const IndicationMeaning& known : kIndicationMeanings) {
    if (known.field6 == field6) return known.meaning;
  }
  return MainIndication::unknown;
}

// The class below full speed that a main signal allows with no sign record of
// kAspectRecords before it: of the classes that kSemIndications announces
// and a signal then allows (all but a stop and full speed), the one that no
// sign record announces.
constexpr SpeedClass unannouncedBelowFull() {
  SpeedClass found = 0;
  int count = 0;
  for (const IndicationRow& row : kSemIndications) {
    if (row.next == 0 || row.next >= kFullSpeed || row.next == found) continue;
    bool announced = false;
    for (const AspectRecord& record : kAspectRecords)
      announced = announced || record.shown == row.next;
    if (!announced) {
      found = row.next;
      ++count;
    }
  }
  return count == 1 ? found : 0;
}
static_assert(unannouncedBelowFull() != 0,
              "one class below full speed comes without a sign record");

}  // namespace trakmer::setter_tables

#endif  // TRAKMER_RULES_SETTER_TABLES_H_

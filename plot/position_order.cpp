#include "plot/position_order.h"

#include <algorithm>
#include <map>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "plot/route_profile.h"
#include "plot/route_reader.h"
#include "rules/route_codes.h"

namespace trakmer {

struct RecordRuns::Data {
  // A run: the state of the reading and the offset in the file before the
  // line of its first record, and the number of records before it.
  struct Start {
    LineState state;
    std::int64_t offset = 0;
    std::int64_t firstRecord = 0;
  };
  std::vector<Start> starts{Start{}};  // the first run begins with the file
  std::int64_t runs = 1;
  std::int64_t records = 0;
  std::int32_t lowest = 0;  // the positions of the records, when there are any
  std::int32_t highest = 0;

  // The records of run `i`.
  std::int64_t recordsOf(std::size_t i) const {
    const std::int64_t end = i + 1 < starts.size() ? starts[i + 1].firstRecord : records;
    return end - starts[i].firstRecord;
  }
};

RecordRuns::RecordRuns() : data_(std::make_unique<Data>()) {}
RecordRuns::~RecordRuns() = default;
RecordRuns::RecordRuns(RecordRuns&&) noexcept = default;
RecordRuns& RecordRuns::operator=(RecordRuns&&) noexcept = default;

std::int64_t RecordRuns::count() const { return data_->runs; }

namespace {

// Passes the marks on to `next`; what becomes of the records is the heir's.
struct MarksOnTo : ProfileSink {
  explicit MarksOnTo(ProfileSink& into) : next(into) {}
  ProfileSink& next;
  void moduleStart(const ModuleMark& mark) override { next.moduleStart(mark); }
  void station(const StationMark& mark) override { next.station(mark); }
  void signal(const SignalMark& mark) override { next.signal(mark); }
  void zone(const LimitZone& zone) override { next.zone(zone); }
};

// Passes everything on, and notes where a record falls back behind the one
// before it: there a run begins, at the line that the reading was about to read.
struct RunFinder final : MarksOnTo {
  RunFinder(ProfileSink& into, RecordRuns::Data& found) : MarksOnTo(into), runs(found) {}
  RecordRuns::Data& runs;
  RecordRuns::Data::Start beforeLine;  // before the line being read
  std::int32_t lastPosition = 0;

  void record(const SpeedRecord& record, std::string_view module) override {
    if (runs.records > 0 && record.position < lastPosition &&
        ++runs.runs <= RecordRuns::kMostRuns) {
      runs.starts.push_back(beforeLine);
      runs.starts.back().firstRecord = runs.records;
    }
    lastPosition = record.position;
    runs.lowest = runs.records == 0 ? record.position : std::min(runs.lowest, record.position);
    runs.highest = runs.records == 0 ? record.position : std::max(runs.highest, record.position);
    ++runs.records;
    next.record(record, module);
  }
};

// Passes the marks on and drops the records.
struct MarksOnly final : MarksOnTo {
  using MarksOnTo::MarksOnTo;
  void record(const SpeedRecord&, std::string_view) override {}
};

// The records of a file in no order are handed on by ranges of positions:
// each range is read from the whole file, its records held and sorted. A
// range that holds too many to keep is read for how its records spread over
// it, and split by that into ranges that each hold few enough; the records of
// one position need no sorting and are passed on as they are read.
struct PositionRange {
  std::int64_t low = 0;  // both ends belong to it
  std::int64_t high = 0;
};

// One reading of the whole file for a range: passes the marks on when asked
// (the first reading), holds the records of the range, with their modules'
// names, as long as there are no more than `most`, and counts them in parts
// of the range of equal width.
struct RangeReading final : MarksOnTo {
  static constexpr std::int64_t kParts = 4096;

  RangeReading(ProfileSink& into, PositionRange positions, std::int64_t atMost, bool marksToo)
      : MarksOnTo(into),
        range(positions),
        most(atMost),
        withMarks(marksToo),
        partWidth((positions.high - positions.low) / kParts + 1),
        counts(static_cast<std::size_t>((positions.high - positions.low) / partWidth + 1)) {}
  PositionRange range;
  std::int64_t most;
  bool withMarks;
  std::int64_t partWidth;
  std::vector<std::int64_t> counts;  // the records of each part
  bool tooMany = false;
  std::vector<SpeedRecord> held;
  std::map<int, std::string> moduleNames;  // of the modules of the records held

  void record(const SpeedRecord& record, std::string_view module) override {
    if (record.position < range.low || record.position > range.high) return;
    if (range.low == range.high) return next.record(record, module);  // one position: in file order
    ++counts[static_cast<std::size_t>((record.position - range.low) / partWidth)];
    if (tooMany) return;
    if (static_cast<std::int64_t>(held.size()) == most) {
      tooMany = true;
      held = {};
      moduleNames = {};
      return;
    }
    held.push_back(record);
    moduleNames.try_emplace(record.module, module);
  }
  void moduleStart(const ModuleMark& mark) override {
    if (withMarks) next.moduleStart(mark);
  }
  void station(const StationMark& mark) override {
    if (withMarks) next.station(mark);
  }
  void signal(const SignalMark& mark) override {
    if (withMarks) next.signal(mark);
  }
  void zone(const LimitZone& zone) override {
    if (withMarks) next.zone(zone);
  }

  void passOnSorted() {
    sortByPosition(held);
    for (const SpeedRecord& record : held) next.record(record, moduleNames[record.module]);
  }

  // The range in parts next to each other that hold at most `most` records,
  // or a part of equal width that holds more; without the parts that hold none.
  std::vector<PositionRange> split() const {
    std::vector<PositionRange> parts;
    std::int64_t inLast = 0;
    for (std::size_t k = 0; k < counts.size(); ++k) {
      if (counts[k] == 0) continue;
      const std::int64_t low = range.low + static_cast<std::int64_t>(k) * partWidth;
      const PositionRange part{low, std::min(low + partWidth - 1, range.high)};
      if (!parts.empty() && parts.back().high == low - 1 && inLast + counts[k] <= most) {
        parts.back().high = part.high;
        inLast += counts[k];
      } else {
        parts.push_back(part);
        inLast = counts[k];
      }
    }
    return parts;
  }
};

// Hands `sink` the marks and, by ranges of positions, the records of a file
// whose records fall into more runs than are read side by side, holding at
// most `most` records at a time.
RouteFacts readByRanges(TextReader& file, PositionRange all, std::int64_t most, ProfileSink& sink) {
  RouteFacts facts;
  std::vector<PositionRange> left{all};  // the range to read next last
  bool first = true;
  while (!left.empty()) {
    const PositionRange range = left.back();
    left.pop_back();
    RangeReading reading(sink, range, std::max<std::int64_t>(most, 1), first);
    file.rewind();
    const RouteFacts read = readRouteFile(file, reading);
    if (first) facts = read;
    first = false;
    if (!reading.tooMany) {
      reading.passOnSorted();
      continue;
    }
    const std::vector<PositionRange> parts = reading.split();
    left.insert(left.end(), parts.rbegin(), parts.rend());
  }
  return facts;
}

// The reading of one run: the file taken up again where the run begins, read
// up to its last record.
struct RunReader {
  // Keeps the last record read.
  struct LastRecord final : ProfileSink {
    SpeedRecord speedRecord;
    std::string module;
    bool read = false;
    void record(const SpeedRecord& record, std::string_view name) override {
      speedRecord = record;
      module = name;
      read = true;
    }
    void moduleStart(const ModuleMark&) override {}
    void station(const StationMark&) override {}
    void signal(const SignalMark&) override {}
    void zone(const LimitZone&) override {}
  };

  RunReader(const TextReader& route, const RecordRuns::Data::Start& start, std::int64_t records)
      : file(route.reopen()), reader(last), left(records) {
    static_cast<LineState&>(reader) = start.state;
    file.seek(start.offset, start.state.lineNumber);
  }

  // Reads up to the run's next record; false when the run has no more.
  bool next() {
    while (left > 0 && !file.atEnd()) {
      readRouteLine(line, file);
      last.read = false;
      readOneLine(reader, line);
      if (last.read) {
        --left;
        return true;
      }
    }
    return false;
  }

  LastRecord last;
  TextReader file;
  ProfileReader reader;
  RouteLine line;
  std::int64_t left;
};

// Hands `sink` the records of every run, merged by position; among equal
// positions, a run's before those of the runs after it.
void mergeRuns(const TextReader& route, const RecordRuns::Data& runs, ProfileSink& sink) {
  std::vector<std::unique_ptr<RunReader>> readers;
  for (std::size_t i = 0; i < runs.starts.size(); ++i)
    readers.push_back(std::make_unique<RunReader>(route, runs.starts[i], runs.recordsOf(i)));
  const auto later = [&](std::size_t a, std::size_t b) {
    const std::int32_t x = readers[a]->last.speedRecord.position;
    const std::int32_t y = readers[b]->last.speedRecord.position;
    return x != y ? x > y : a > b;
  };
  std::priority_queue<std::size_t, std::vector<std::size_t>, decltype(later)> heads(later);
  for (std::size_t i = 0; i < readers.size(); ++i) {
    if (readers[i]->next()) heads.push(i);
  }
  while (!heads.empty()) {
    const std::size_t i = heads.top();
    heads.pop();
    sink.record(readers[i]->last.speedRecord, readers[i]->last.module);
    if (readers[i]->next()) heads.push(i);
  }
}

}  // namespace

RouteFacts surveyRouteFile(TextReader& file, ProfileSink& sink, RecordRuns& runs) {
  RecordRuns::Data& found = runs.data();
  found = RecordRuns::Data{};
  RunFinder finder(sink, found);
  ProfileReader reader(finder);
  reader.lineNumber = file.lineNumber();  // the lines before this reading
  RouteLine line;
  while (!file.atEnd()) {
    const std::int64_t at = file.offset();
    readRouteLine(line, file);
    // Only a speed record can fall back; a run begins at most once more than
    // there are readers for.
    if (line.field(1) == kSpeedRecordKeyword && found.runs <= RecordRuns::kMostRuns)
      finder.beforeLine = {reader, at, 0};
    readOneLine(reader, line);
  }
  finishReading(reader);
  return reader.facts;
}

RouteFacts readInPositionOrder(TextReader& file, const RecordRuns& runs, ProfileSink& sink,
                               std::int64_t heldRecords) {
  file.rewind();
  if (runs.count() == 1) return readRouteFile(file, sink);
  if (runs.count() > RecordRuns::kMostRuns) {
    const RecordRuns::Data& data = runs.data();
    return readByRanges(file, {data.lowest, data.highest}, heldRecords, sink);
  }
  MarksOnly marks(sink);
  const RouteFacts facts = readRouteFile(file, marks);
  mergeRuns(file, runs.data(), sink);
  return facts;
}

}  // namespace trakmer

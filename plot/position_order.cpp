#include "plot/position_order.h"

#include <algorithm>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "plot/route_reader.h"

namespace trakmer {

struct RecordRuns::Data {
  // A run: the state of the reading and the place in the file before the
  // line of its first record, and the number of records before it.
  struct Start {
    LineState state;
    std::int64_t offset = 0;
    std::int64_t firstRecord = 0;
  };
  std::vector<Start> starts{Start{}};  // the first run begins with the file
  std::int64_t runs = 1;
  std::int64_t records = 0;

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
    ++runs.records;
    next.record(record, module);
  }
};

// Passes the marks on and drops the records.
struct MarksOnly final : MarksOnTo {
  using MarksOnTo::MarksOnTo;
  void record(const SpeedRecord&, std::string_view) override {}
};

// Passes the marks on and holds the records back, to pass them on sorted.
struct HeldRecords final : MarksOnTo {
  using MarksOnTo::MarksOnTo;
  std::vector<SpeedRecord> held;
  std::vector<std::string> moduleNames;  // by the modules' index

  void record(const SpeedRecord& record, std::string_view) override { held.push_back(record); }
  void moduleStart(const ModuleMark& mark) override {
    moduleNames.push_back(mark.name);
    next.moduleStart(mark);
  }

  void finish() {
    sortByPosition(held);
    // A module starts before its first record: every record's name is known.
    for (const SpeedRecord& record : held) {
      const auto module = static_cast<std::size_t>(record.module);
      next.record(record, record.module >= 0 && module < moduleNames.size()
                              ? std::string_view(moduleNames[module])
                              : std::string_view());
    }
  }
};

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
    if (line.field(1) == "'z_p" && found.runs <= RecordRuns::kMostRuns)
      finder.beforeLine = {reader, at, 0};
    readOneLine(reader, line);
  }
  finishReading(reader);
  return reader.facts;
}

RouteFacts readInPositionOrder(TextReader& file, const RecordRuns& runs, ProfileSink& sink) {
  file.rewind();
  if (runs.count() == 1) return readRouteFile(file, sink);
  if (runs.count() > RecordRuns::kMostRuns) {
    HeldRecords held(sink);
    const RouteFacts facts = readRouteFile(file, held);
    held.finish();
    return facts;
  }
  MarksOnly marks(sink);
  const RouteFacts facts = readRouteFile(file, marks);
  mergeRuns(file, runs.data(), sink);
  return facts;
}

}  // namespace trakmer

#ifndef TRAKMER_PLOT_POSITION_ORDER_H_
#define TRAKMER_PLOT_POSITION_ORDER_H_

#include <cstddef>
#include <cstdint>
#include <memory>

#include "files/text_file.h"
#include "plot/route_profile.h"

namespace trakmer {

// The runs of records in position order that a route file falls into: one
// for a route that the generator made, one for each route of several joined
// one after another. Found by a first reading of the file, for a second one
// that hands its records on in position order without holding them.
class RecordRuns {
 public:
  // The most runs that are read side by side, each by a reader of its own
  // (64 KB each); the records of a file of more runs are held in memory.
  static constexpr std::int64_t kMostRuns = 64;

  RecordRuns();
  ~RecordRuns();
  RecordRuns(RecordRuns&&) noexcept;
  RecordRuns& operator=(RecordRuns&&) noexcept;

  // The number of runs: 1 when the records come in position order (or
  // there are none).
  std::int64_t count() const;

  // Where each run begins; for this file's readings only.
  struct Data;
  Data& data() { return *data_; }
  const Data& data() const { return *data_; }

 private:
  std::unique_ptr<Data> data_;
};

// Reads the whole route file as readRouteFile does, handing what it shows to
// `sink`, and finds the runs of its records.
RouteFacts surveyRouteFile(TextReader& file, ProfileSink& sink, RecordRuns& runs);

// The most records that readInPositionOrder holds at a time (16 MB).
inline constexpr std::int64_t kHeldRecords = std::int64_t{1} << 20;

// Reads the route file again from its start, after surveyRouteFile found
// `runs` in it, and hands `sink` the marks in file order and the records in
// position order (file order among equals), as readRouteProfile sorts them. A
// file of one run is read as it is; of up to kMostRuns runs, the runs are read
// side by side from the file and merged; of more, the records are held and
// sorted, at most `heldRecords` at a time: a file of more is read once more
// for each range of positions that holds no more. Returns the facts of the
// first reading.
RouteFacts readInPositionOrder(TextReader& file, const RecordRuns& runs, ProfileSink& sink,
                               std::int64_t heldRecords = kHeldRecords);

}  // namespace trakmer

#endif  // TRAKMER_PLOT_POSITION_ORDER_H_

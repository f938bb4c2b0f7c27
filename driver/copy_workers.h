#ifndef TRAKMER_DRIVER_COPY_WORKERS_H_
#define TRAKMER_DRIVER_COPY_WORKERS_H_

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "routeline/text_file.h"
#include "rules/random.h"
#include "rules/run_state.h"

namespace trakmer {

// Copies the modules of a route into it on threads of their own, in the order
// they are given, while the caller goes on to the next module: the caller
// only decides a module (decideModule), which takes a fraction of the time of
// its copy, so several copies run at once and the route is made in about the
// time of its decisions. A copy starts from a copy of the run and of its
// random source as they were before the module, so it draws, and writes,
// exactly what a copy in place would have.
//
// Each copy hands its part of the route over in blocks, a few at a time, so
// the memory taken stays the same whatever the size of a module.
class CopyWorkers {
 public:
  // Writes to `route` from now until finish(), on `workers` threads; module
  // files are opened with `places`. Throws std::system_error when the system
  // gives no thread.
  CopyWorkers(TextWriter& route, FilePlaces places, int workers);
  CopyWorkers(const CopyWorkers&) = delete;
  CopyWorkers& operator=(const CopyWorkers&) = delete;
  // Ends the threads; what finish() did not write is dropped.
  ~CopyWorkers();

  // Writes `comment`, then the module `moduleFile` (a name as the file system
  // has it) as copyModule would with `run` and `distance` as they are now and
  // `source` drawing what run.randomSource will. May wait for a free worker.
  // Throws the run-time stop of a copy or write that failed before.
  void copy(std::string moduleFile, std::string comment, std::uint32_t distance,
            const RunValues& run, std::unique_ptr<RandomSource> source);

  // Returns once every module given is written to the route; throws the
  // run-time stop of the first copy or write that failed.
  void finish();

  // The number of workers this machine runs well beside the deciding thread,
  // or 0 where copies in place are as fast.
  static int workersFor(unsigned processors);

 private:
  struct Block {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;
  };
  // One module to copy, and the part of the route that its copy has made so far.
  struct Job {
    std::string moduleFile;
    std::string comment;
    std::uint32_t distance = 0;
    RunValues run;
    std::unique_ptr<RandomSource> source;
    std::deque<Block> blocks;  // made, not yet written
    bool started = false;
    bool done = false;
    std::exception_ptr failure;
  };
  class JobSink;

  // Ends the threads.
  void stop();
  void work();
  // Waits a while for the next job without sleeping. REQUIRES: `lock` holds mutex_.
  void lookOut(std::unique_lock<std::mutex>& lock);
  void copyJob(Job& job);
  void writeInOrder();
  // Throws the first failure. REQUIRES: mutex_ held.
  void throwFailure();

  TextWriter& route_;
  const FilePlaces places_;
  std::mutex mutex_;
  std::condition_variable waiting_;   // a job waits for a worker, or quit_
  std::condition_variable writable_;  // the first job has a block or is done, or quit_
  std::condition_variable room_;      // a block or job was written, or a failure, or quit_
  // The modules given and not yet written, in their order; the first is the
  // one being written.
  std::deque<std::unique_ptr<Job>> jobs_;
  std::vector<std::unique_ptr<char[]>> freeBlocks_;
  std::exception_ptr failure_;  // then nothing more is written
  bool quit_ = false;
  // A worker is looking out for the next job: it needs no waking.
  bool lookingOut_ = false;
  // The jobs given so far, which the worker that looks out reads without the lock.
  std::atomic<std::size_t> given_{0};
  std::vector<std::thread> threads_;  // last: they start once the rest is made
};

}  // namespace trakmer

#endif  // TRAKMER_DRIVER_COPY_WORKERS_H_

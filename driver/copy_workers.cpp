#include "driver/copy_workers.h"

#include <algorithm>
#include <chrono>
#include <ostream>
#include <string_view>
#include <system_error>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "modules/module_copier.h"
#include "platform/platform.h"
#include "routeline/console.h"

namespace trakmer {

namespace {

// The blocks a copy hands over, and how many of them wait at most for their
// turn: a module's part of a route is about one or two blocks.
constexpr std::size_t kBlockSize = 64 * 1024;
constexpr std::size_t kBlocksPerJob = 4;

// A pause in a loop that waits for another thread: the processor spends less
// on it and leaves more to a thread that shares its core.
inline void relaxProcessor() {
#if defined(__SSE2__)
  _mm_pause();
#endif
}

}  // namespace

// Hands a copy's full blocks to its job, where the writer takes them in turn.
class CopyWorkers::JobSink final : public BlockSink {
 public:
  JobSink(CopyWorkers& owner, Job& job) : owner_(owner), job_(job) {}

  std::unique_ptr<char[]> take(std::unique_ptr<char[]> block, std::size_t size) override {
    std::unique_lock lock(owner_.mutex_);
    // Once the route is given up, the rest of the copy is dropped.
    if (owner_.quit_ || owner_.failure_) return block;
    job_.blocks.push_back({std::move(block), size});
    owner_.writable_.notify_one();
    owner_.room_.wait(lock, [this] {
      return job_.blocks.size() < kBlocksPerJob || owner_.quit_ || owner_.failure_;
    });
    if (!owner_.freeBlocks_.empty()) {
      std::unique_ptr<char[]> next = std::move(owner_.freeBlocks_.back());
      owner_.freeBlocks_.pop_back();
      return next;
    }
    lock.unlock();
    return std::make_unique_for_overwrite<char[]>(kBlockSize);
  }

 private:
  CopyWorkers& owner_;
  Job& job_;
};

CopyWorkers::CopyWorkers(TextWriter& route, FilePlaces places, int workers)
    : route_(route), places_(places) {
  // The threads start with interrupts held and keep them so: an interrupt is
  // then always taken on the main thread, which alone holds and releases them.
  const platform::InterruptHold hold;
  try {
    threads_.emplace_back([this] { writeInOrder(); });
    for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { work(); });
  } catch (const std::system_error&) {
    stop();  // the threads that did start
    throw;
  }
}

CopyWorkers::~CopyWorkers() { stop(); }

void CopyWorkers::stop() {
  {
    const std::lock_guard lock(mutex_);
    quit_ = true;
  }
  waiting_.notify_all();
  writable_.notify_all();
  room_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

int CopyWorkers::workersFor(unsigned processors) {
  // A decision takes about half of a copy's time or less: up to four copies
  // keep up with it. With fewer than three processors the threads would only
  // take turns on them.
  if (processors < 3) return 0;
  return static_cast<int>(std::min(processors - 1, 4u));
}

void CopyWorkers::copy(std::string moduleFile, std::string comment, std::uint32_t distance,
                       const RunValues& run, std::unique_ptr<RandomSource> source) {
  auto job = std::make_unique<Job>();
  job->moduleFile = std::move(moduleFile);
  job->comment = std::move(comment);
  job->distance = distance;
  job->run = run;
  job->source = std::move(source);
  std::unique_lock lock(mutex_);
  // A few jobs wait beyond those being copied, no more: each holds a copy of the run.
  const std::size_t most = threads_.size() + 2;
  room_.wait(lock, [&] { return jobs_.size() < most || failure_; });
  throwFailure();
  jobs_.push_back(std::move(job));
  given_.fetch_add(1, std::memory_order_release);
  // A worker that looks out for the job takes it without being woken; else
  // one is woken, once the lock is free, so that it does not find it taken.
  const bool lookedOutFor = lookingOut_;
  lock.unlock();
  if (!lookedOutFor) waiting_.notify_one();
}

void CopyWorkers::finish() {
  std::unique_lock lock(mutex_);
  room_.wait(lock, [this] { return jobs_.empty() || failure_; });
  throwFailure();
}

void CopyWorkers::throwFailure() {
  if (failure_) std::rethrow_exception(failure_);
}

void CopyWorkers::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    Job* job = nullptr;
    const auto ready = [&] {
      const auto waiting =
          std::find_if(jobs_.begin(), jobs_.end(), [](const auto& j) { return !j->started; });
      if (waiting != jobs_.end()) job = waiting->get();
      return quit_ || job != nullptr;
    };
    if (!ready() && !lookingOut_) lookOut(lock);
    waiting_.wait(lock, ready);
    if (quit_) return;
    job->started = true;
    lock.unlock();
    copyJob(*job);
    lock.lock();
    job->done = true;
    writable_.notify_one();
  }
}

void CopyWorkers::lookOut(std::unique_lock<std::mutex>& lock) {
  // The next module comes within a fraction of a millisecond while the
  // deciding thread keeps ahead; waking a sleeping thread for it costs that
  // thread more than looking out for it costs this one. One worker at a time
  // looks out, for a while, then sleeps like the others.
  lookingOut_ = true;
  const std::size_t given = given_.load(std::memory_order_relaxed);
  lock.unlock();
  const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
  for (int step = 1; given_.load(std::memory_order_acquire) == given; ++step) {
    relaxProcessor();
    if (step % 64 == 0 && std::chrono::steady_clock::now() > until) break;
  }
  lock.lock();
  lookingOut_ = false;
}

void CopyWorkers::copyJob(Job& job) {
  JobSink sink(*this, job);
  try {
    TextWriter part(sink, kBlockSize, route_.name());
    part.write(job.comment);
    TextReader moduleFile(job.moduleFile, places_);
    RunState run(*job.source, job.run);
    std::uint32_t distance = job.distance;
    // The stars are the deciding thread's to show.
    SilentBuffer silence;
    std::ostream console(&silence);
    copyModule(moduleFile, part, distance, run, console);
    part.flush();
  } catch (...) {
    // Taken up when the job's turn to be written comes: an earlier failure is the one to report.
    const std::lock_guard lock(mutex_);
    job.failure = std::current_exception();
  }
}

void CopyWorkers::writeInOrder() {
  std::unique_lock lock(mutex_);
  for (;;) {
    writable_.wait(lock, [this] {
      return quit_ || (!jobs_.empty() && (!jobs_.front()->blocks.empty() || jobs_.front()->done));
    });
    if (quit_) return;
    Job& job = *jobs_.front();
    if (job.blocks.empty()) {
      // Done, and all of it written.
      if (job.failure && !failure_) failure_ = job.failure;  // room_ is told next
      jobs_.pop_front();
      room_.notify_all();
      continue;
    }
    Block block = std::move(job.blocks.front());
    job.blocks.pop_front();
    const bool failed = failure_ != nullptr;
    lock.unlock();
    room_.notify_all();  // the job's copy may go on
    std::exception_ptr failure;
    if (!failed) {
      try {
        route_.write({block.bytes.get(), block.size});
      } catch (...) {
        failure = std::current_exception();
      }
    }
    lock.lock();
    if (failure && !failure_) {
      failure_ = failure;
      room_.notify_all();  // the copies and the deciding thread stop waiting for room
    }
    freeBlocks_.push_back(std::move(block.bytes));
  }
}

}  // namespace trakmer

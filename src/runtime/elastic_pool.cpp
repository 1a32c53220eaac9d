/*
 * Hands each submitted job to a waiting worker or starts a detached thread for it. Workers share
 * jobs_ and idle_ under mutex_, run each job with the lock released, and a worker that waits
 * kIdleLifetime with nothing queued ends.
 */
#include "runtime/elastic_pool.h"

#include <chrono>
#include <system_error>
#include <thread>

namespace corvane {

namespace {
constexpr auto kIdleLifetime = std::chrono::seconds(30);
}

bool ElasticPool::submit(Job job) {
  std::unique_lock lock(mutex_);
  jobs_.push_back(std::move(job));
  // jobs_ already counts this job, so one idle thread with one queued job is only woken, while one
  // idle thread with two queued jobs starts another thread.
  if (idle_ >= jobs_.size()) {
    wake_.notify_one();
    return true;
  }
  try {
    std::thread([this] { work(); }).detach();
  } catch (const std::system_error&) {
    // The lock is still held, so the back of the queue is the job pushed above.
    jobs_.pop_back();
    return false;
  }
  return true;
}

void ElasticPool::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (jobs_.empty()) {
      ++idle_;
      // idle_ counts a worker only while it waits, and the predicate absorbs spurious wake-ups;
      // false means the wait ran out with the queue still empty.
      bool woke = wake_.wait_for(lock, kIdleLifetime, [this] { return !jobs_.empty(); });
      --idle_;
      if (!woke) return;
    }
    auto job = std::move(jobs_.front());
    jobs_.pop_front();
    // Unlocked so that submit() and other workers go on while the job runs, which may be for
    // minutes.
    lock.unlock();
    job();
    lock.lock();
  }
}

}  // namespace corvane

// ElasticPool: runs submitted jobs on threads that are started on demand.
//
// A job never waits for another job to finish first: when no thread is idle a
// new one starts. Some waits last minutes (the Google sign-in, a 900-second
// download), and a fixed pool would let a few of them starve every other
// command. Idle threads end after a while.
//
// Thread rules: submit() may be called from any thread. A pool must live
// until the process ends and is never destroyed: its idle threads are
// detached, and destroying the condition variable they wait on would hold up
// (or break) the process's exit until they time out.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace corvane {

class ElasticPool {
 public:
  // Move-only, so a job may own what it works on (keys, handles).
  using Job = std::move_only_function<void()>;

  ElasticPool() = default;
  ElasticPool(const ElasticPool&) = delete;
  ElasticPool& operator=(const ElasticPool&) = delete;

  // Queues `job`. Answers false, without running it, when a thread is needed
  // and the system refuses to start one.
  [[nodiscard]] bool submit(Job job);

 private:
  void work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;  // guarded by mutex_
  std::size_t idle_ = 0;                    // guarded by mutex_
};

}  // namespace corvane

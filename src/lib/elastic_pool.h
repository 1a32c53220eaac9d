// ElasticPool: runs submitted jobs on threads that are started on demand.
//
// A job never waits for another job to finish first: when no thread is idle a
// new one starts. Some waits last minutes (the Google sign-in, a 900-second
// download), and a fixed pool would let a few of them starve every other
// command. Idle threads end after a while.
//
// Thread rules: submit() may be called from any thread. The pool lives until
// the process ends.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace corvane {

class ElasticPool {
 public:
  ElasticPool() = default;
  ElasticPool(const ElasticPool&) = delete;
  ElasticPool& operator=(const ElasticPool&) = delete;

  // Queues `job`. Answers false, without running it, when a thread is needed
  // and the system refuses to start one.
  [[nodiscard]] bool submit(std::function<void()> job);

 private:
  void work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;  // guarded by mutex_
  std::size_t idle_ = 0;                    // guarded by mutex_
};

}  // namespace corvane

// BackgroundTasks: the work that goes on after whoever started it stopped
// waiting (the automatic backup's passes, every Drive run, and the run that
// locking gave up on), registered so that quitting can stop it and wait for
// it. Without that such a task would still be running while the application
// and the process's static objects are torn down.
//
// Thread rules: every member may be called from any thread. The internal
// mutex is never held while a task's own code runs.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

namespace corvane {

class BackgroundTasks {
 public:
  // Held for as long as a task works; its release lets stop() go on.
  class Hold {
   public:
    Hold(Hold&& other) noexcept : tasks_(std::exchange(other.tasks_, nullptr)), id_(other.id_) {}
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    Hold& operator=(Hold&&) = delete;
    ~Hold();

   private:
    friend class BackgroundTasks;
    Hold(BackgroundTasks* tasks, std::uint64_t id) : tasks_(tasks), id_(id) {}
    BackgroundTasks* tasks_;
    std::uint64_t id_;
  };

  BackgroundTasks() = default;
  BackgroundTasks(const BackgroundTasks&) = delete;
  BackgroundTasks& operator=(const BackgroundTasks&) = delete;

  // A hold for a task whose work stops when `cancel` is set (nullptr: it
  // has nothing to stop and ends by itself). Answers nullopt once stop() has
  // begun: the task must then end at once, touching nothing else.
  // REQUIRES: `cancel` outlives the hold.
  [[nodiscard]] std::optional<Hold> hold(std::atomic<bool>* cancel);

  // Refuses every later hold, sets the cancel flag of every task held, and
  // waits up to `limit` for all of them to be released. Answers whether they
  // were; a later call waits again for those still held.
  [[nodiscard]] bool stop(std::chrono::milliseconds limit);

 private:
  void release(std::uint64_t id);

  std::mutex mutex_;
  std::condition_variable released_;
  std::map<std::uint64_t, std::atomic<bool>*> held_;  // guarded by mutex_
  std::uint64_t next_id_ = 0;                          // guarded by mutex_
  bool stopping_ = false;                              // guarded by mutex_
};

}  // namespace corvane

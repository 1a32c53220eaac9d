/*
 * Keeps a map from increasing ids to cancel flags under one mutex. hold() adds an entry unless
 * stopping. A Hold's destructor erases it and wakes stop() once the map is empty. A moved-from
 * Hold has a null owner and releases nothing.
 */
#include "state/background_tasks.h"

namespace corvane {

BackgroundTasks::Hold::~Hold() {
  if (tasks_ != nullptr) tasks_->release(id_);
}

std::optional<BackgroundTasks::Hold> BackgroundTasks::hold(std::atomic<bool>* cancel) {
  std::lock_guard lock(mutex_);
  if (stopping_) return std::nullopt;
  const std::uint64_t id = next_id_++;
  held_.emplace(id, cancel);
  return Hold(this, id);
}

bool BackgroundTasks::stop(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  stopping_ = true;
  for (auto& [id, cancel] : held_) {
    if (cancel != nullptr) cancel->store(true);
  }
  // The predicate is checked under the lock, so a release before the wait is not missed.
  return released_.wait_for(lock, limit, [this] { return held_.empty(); });
}

void BackgroundTasks::release(std::uint64_t id) {
  std::lock_guard lock(mutex_);
  held_.erase(id);
  if (held_.empty()) released_.notify_all();
}

}  // namespace corvane

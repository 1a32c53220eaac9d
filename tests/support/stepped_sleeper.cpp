/*
 * Each sleep's number is its arrival order, and it blocks until more releases than that number
 * have happened, so sleeps are freed strictly first come, first served.
 */
#include "support/stepped_sleeper.h"

namespace corvane::testing {

SteppedSleeper& SteppedSleeper::make() { return *new SteppedSleeper; }

void SteppedSleeper::sleep_for(std::chrono::milliseconds duration) {
  std::unique_lock lock(mutex_);
  const std::size_t number = sleeps_.size();
  sleeps_.push_back(duration);
  changed_.notify_all();
  changed_.wait(lock, [&] { return released_ > number; });
}

void SteppedSleeper::wait_until_held(std::size_t count) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return sleeps_.size() - released_ >= count; });
}

void SteppedSleeper::release_one() {
  std::lock_guard lock(mutex_);
  // A release when no sleep is held is dropped, not saved up for a later sleep.
  if (released_ < sleeps_.size()) ++released_;
  changed_.notify_all();
}

std::vector<std::chrono::milliseconds> SteppedSleeper::sleeps() const {
  std::lock_guard lock(mutex_);
  return sleeps_;
}

}  // namespace corvane::testing

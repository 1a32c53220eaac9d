// SteppedSleeper: a sleeper that holds every sleep until the test lets it
// go, for waits a test wants to step through one at a time: the automatic
// backup's 60-second passes, the lock's 20-second wait.
//
// A sleep that is never let go never returns, so a task parked in one at the
// end of a test stays parked for good and touches nothing else again. That
// is how a test that runs setup_app keeps the automatic backup (a task that
// never ends) away from an App that is gone. Instances are made by make()
// and never destroyed, so a parked task never wakes into a freed sleeper.
//
// Thread rules: every member may be called from any thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

#include "runtime/platform.h"

namespace corvane::testing {

class SteppedSleeper final : public Sleeper {
 public:
  // A new sleeper that lives until the process ends.
  static SteppedSleeper& make();

  void sleep_for(std::chrono::milliseconds duration) override;

  // Blocks until `count` sleeps are being held.
  void wait_until_held(std::size_t count = 1);
  // Lets the earliest held sleep return.
  void release_one();
  // Every sleep asked for, in order.
  [[nodiscard]] std::vector<std::chrono::milliseconds> sleeps() const;

 private:
  SteppedSleeper() = default;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::chrono::milliseconds> sleeps_;  // guarded by mutex_
  std::size_t released_ = 0;                       // guarded by mutex_
};

}  // namespace corvane::testing

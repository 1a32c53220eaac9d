/*
 * Gives tests a settable clock, a sleeper that records each sleep and advances that clock instead
 * of waiting, and an opener that records every path it is asked to open; TestApp builds an app on
 * them.
 */
#include "support/fake_platform.h"

#include <memory>

namespace corvane::testing {

std::chrono::system_clock::time_point FakeClock::now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

void FakeClock::set_unix(std::int64_t unix_seconds) {
  std::lock_guard lock(mutex_);
  now_ = std::chrono::system_clock::time_point(std::chrono::seconds(unix_seconds));
}

void FakeClock::advance(std::chrono::milliseconds by) {
  std::lock_guard lock(mutex_);
  now_ += by;
}

void FakeSleeper::sleep_for(std::chrono::milliseconds duration) {
  {
    std::lock_guard lock(mutex_);
    sleeps_.push_back(duration);
  }
  // The clock is advanced after the sleeper's lock is released, so the two mutexes never nest.
  clock_.advance(duration);
}

std::vector<std::chrono::milliseconds> FakeSleeper::sleeps() const {
  std::lock_guard lock(mutex_);
  return sleeps_;
}

std::expected<void, std::string> RecordingOpener::open(const std::string& path_or_url) {
  {
    std::lock_guard lock(mutex_);
    opened_.push_back(path_or_url);
  }
  // on_open runs before the refusal is checked, and the path is recorded even when opening is
  // refused.
  if (on_open) on_open(path_or_url);
  if (refusal) return std::unexpected(*refusal);
  return {};
}

std::vector<std::string> RecordingOpener::opened() const {
  std::lock_guard lock(mutex_);
  return opened_;
}

TestApp::TestApp(const std::filesystem::path& data_dir) : app(Platform{Endpoints{}, clock, sleeper, opener}) {
  app.manage(std::make_unique<AppState>(data_dir));
}

}  // namespace corvane::testing

// Fakes of the platform seams: a clock that moves only when told, a sleeper
// that advances that clock instead of waiting, and an opener that records
// what it was asked to open.
#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "runtime/app.h"
#include "runtime/platform.h"

namespace corvane::testing {

class FakeClock final : public Clock {
 public:
  explicit FakeClock(std::int64_t unix_seconds = 1'765'000'000) { set_unix(unix_seconds); }
  [[nodiscard]] std::chrono::system_clock::time_point now() const override;
  void set_unix(std::int64_t unix_seconds);
  void advance(std::chrono::milliseconds by);

 private:
  mutable std::mutex mutex_;
  std::chrono::system_clock::time_point now_;  // guarded by mutex_
};

class FakeSleeper final : public Sleeper {
 public:
  explicit FakeSleeper(FakeClock& clock) : clock_(clock) {}
  void sleep_for(std::chrono::milliseconds duration) override;
  [[nodiscard]] std::vector<std::chrono::milliseconds> sleeps() const;

 private:
  FakeClock& clock_;
  mutable std::mutex mutex_;
  std::vector<std::chrono::milliseconds> sleeps_;  // guarded by mutex_
};

class RecordingOpener final : public Opener {
 public:
  [[nodiscard]] std::expected<void, std::string> open(const std::string& path_or_url) override;
  [[nodiscard]] std::vector<std::string> opened() const;
  // Called (outside the lock) for every open; a test can play the browser.
  std::function<void(const std::string&)> on_open;
  // When set, every open is recorded and then answers this error, as when
  // no application handles the file.
  std::optional<std::string> refusal;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> opened_;  // guarded by mutex_
};

// An App over a data folder with fake seams, already set up.
struct TestApp {
  explicit TestApp(const std::filesystem::path& data_dir);
  FakeClock clock;
  FakeSleeper sleeper{clock};
  RecordingOpener opener;
  App app;
};

}  // namespace corvane::testing

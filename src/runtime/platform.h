// The seams between the core and the machine: time, waiting, and opening
// files or URLs. The desktop shell and the development host pass real ones;
// tests pass fakes, so no test sleeps for real or opens a browser.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <string>

#include "net/endpoints.h"

namespace corvane {

class Clock {
 public:
  virtual ~Clock() = default;
  [[nodiscard]] virtual std::chrono::system_clock::time_point now() const = 0;
  [[nodiscard]] std::int64_t now_unix() const {
    return std::chrono::duration_cast<std::chrono::seconds>(now().time_since_epoch()).count();
  }
};

class Sleeper {
 public:
  virtual ~Sleeper() = default;
  // Blocks the calling thread; call it only from the blocking pool.
  virtual void sleep_for(std::chrono::milliseconds duration) = 0;
};

class Opener {
 public:
  virtual ~Opener() = default;
  // Opens a file path with its default application, or a URL in the default
  // browser. Answers the platform's error text when nothing could be started.
  [[nodiscard]] virtual std::expected<void, std::string> open(const std::string& path_or_url) = 0;
};

class SystemClock final : public Clock {
 public:
  [[nodiscard]] std::chrono::system_clock::time_point now() const override {
    return std::chrono::system_clock::now();
  }
};

class ThreadSleeper final : public Sleeper {
 public:
  void sleep_for(std::chrono::milliseconds duration) override;
};

// Everything outside the core that a command may reach.
struct Platform {
  Endpoints endpoints;
  Clock& clock;
  Sleeper& sleeper;
  Opener& opener;
};

}  // namespace corvane

// A timed wait of the Drive code: a plain sleep through the platform's
// sleeper, run on the blocking pool like every timed wait, and awaited by the
// caller.
#pragma once

#include <chrono>
#include <expected>
#include <string>

#include "runtime/platform.h"
#include "runtime/runtime.h"

namespace corvane {

inline void sleep_on_blocking_pool(Sleeper& sleeper, std::chrono::milliseconds duration) {
  (void)run_blocking([&sleeper, duration]() -> std::expected<void, std::string> {
    sleeper.sleep_for(duration);
    return {};
  });
}

}  // namespace corvane

// RecordingOpener: the development host's system opener. It opens nothing
// and keeps every request, in order, for tests to read. Thread-safe.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "runtime/platform.h"

namespace corvane::devhost {

class RecordingOpener final : public Opener {
 public:
  [[nodiscard]] std::expected<void, std::string> open(const std::string& path_or_url) override;
  [[nodiscard]] std::vector<std::string> opened() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> opened_;  // guarded by mutex_
};

}  // namespace corvane::devhost

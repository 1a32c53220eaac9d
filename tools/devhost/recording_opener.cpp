/*
 * Records each open request under the mutex, always succeeding; opened() returns a copy taken
 * under that lock.
 */
#include "recording_opener.h"

namespace corvane::devhost {

std::expected<void, std::string> RecordingOpener::open(const std::string& path_or_url) {
  std::lock_guard lock(mutex_);
  opened_.push_back(path_or_url);
  return {};
}

std::vector<std::string> RecordingOpener::opened() const {
  std::lock_guard lock(mutex_);
  return opened_;
}

}  // namespace corvane::devhost

// DialogQueue: the development host's file dialogs. A test queues the answers
// (a path, or null for "cancelled"); each dialog the page opens takes the
// oldest. A dialog opened with nothing queued is cancelled. Thread-safe.
#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace corvane::devhost {

class DialogQueue {
 public:
  void push(std::vector<std::optional<std::string>> answers);
  [[nodiscard]] std::optional<std::string> take();

 private:
  std::mutex mutex_;
  std::deque<std::optional<std::string>> answers_;  // guarded by mutex_
};

}  // namespace corvane::devhost

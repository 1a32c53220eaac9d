/*
 * Appends queued dialog answers under one lock and hands them out oldest first.
 */
#include "dialog_queue.h"

namespace corvane::devhost {

void DialogQueue::push(std::vector<std::optional<std::string>> answers) {
  std::lock_guard lock(mutex_);
  for (auto& answer : answers) answers_.push_back(std::move(answer));
}

std::optional<std::string> DialogQueue::take() {
  std::lock_guard lock(mutex_);
  // An empty queue reads as a cancelled dialog.
  if (answers_.empty()) return std::nullopt;
  std::optional<std::string> answer = std::move(answers_.front());
  answers_.pop_front();
  return answer;
}

}  // namespace corvane::devhost

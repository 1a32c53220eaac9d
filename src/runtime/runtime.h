// The asynchronous runtime: a pool of worker threads on which command bodies
// run as tasks, and a separate blocking pool for file, crypto and archive
// work and every timed wait. Both are started on first use.
#pragma once

#include <cstdint>
#include <exception>
#include <expected>
#include <functional>
#include <future>
#include <string>
#include <type_traits>

#include "runtime/elastic_pool.h"

namespace corvane {

// The worker pool. Answers false when no thread could be started for the task.
[[nodiscard]] bool spawn_task(ElasticPool::Job task);

namespace detail {
ElasticPool& blocking_pool();
std::uint64_t next_blocking_task_id();
std::string join_failure_text(std::uint64_t id, std::exception_ptr failure);
}  // namespace detail

// Runs `work` (which answers std::expected<T, std::string>) on the blocking
// pool and waits for it. Answers the closure's own result; when the closure
// ends by an exception, the join-failure text
//   task <id> panicked with message "<what>"   (or: task <id> panicked)
// and when no thread could be started for it, "task <id> was cancelled".
template <typename Work>
auto run_blocking(Work&& work) -> std::invoke_result_t<Work> {
  using Result = std::invoke_result_t<Work>;
  const std::uint64_t id = detail::next_blocking_task_id();
  auto promise = std::make_shared<std::promise<Result>>();
  auto future = promise->get_future();
  bool started = detail::blocking_pool().submit([promise, id, work = std::forward<Work>(work)]() mutable {
    try {
      promise->set_value(work());
    } catch (...) {
      promise->set_value(std::unexpected(detail::join_failure_text(id, std::current_exception())));
    }
  });
  if (!started) return std::unexpected("task " + std::to_string(id) + " was cancelled");
  return future.get();
}

}  // namespace corvane

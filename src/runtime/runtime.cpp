/*
 * Starts both pools lazily through function-local statics and turns a blocking task's exception
 * into its join-failure text.
 */
#include "runtime/runtime.h"

#include <atomic>

namespace corvane {

namespace {
// Both pools are leaked on purpose; see ElasticPool.
ElasticPool& worker_pool() {
  // The static is initialized once even under concurrent first calls, and the heap pool is never
  // deleted, so detached idle threads never wait on a destroyed condition variable.
  static ElasticPool& pool = *new ElasticPool;
  return pool;
}
}  // namespace

bool spawn_task(ElasticPool::Job task) { return worker_pool().submit(std::move(task)); }

namespace detail {

ElasticPool& blocking_pool() {
  static ElasticPool& pool = *new ElasticPool;
  return pool;
}

std::uint64_t next_blocking_task_id() {
  static std::atomic<std::uint64_t> next{1};
  // fetch_add answers the value before adding, so the first id is 1.
  return next.fetch_add(1);
}

std::string join_failure_text(std::uint64_t id, std::exception_ptr failure) {
  std::string prefix = "task " + std::to_string(id) + " panicked";
  try {
    // Rethrown only to learn its type: task 3 failing with std::runtime_error("disk full") gives
    // task 3 panicked with message "disk full", anything not derived from std::exception just the
    // prefix.
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return prefix + " with message \"" + e.what() + "\"";
  } catch (...) {
    return prefix;
  }
}

}  // namespace detail
}  // namespace corvane

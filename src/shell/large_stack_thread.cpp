/*
 * Runs `work` on a new pthread with the requested stack size and blocks until it finishes.
 */
#include "shell/large_stack_thread.h"

#include <pthread.h>

#include <cstring>

namespace corvane {

namespace {

void* run_work(void* work) {
  (*static_cast<std::function<void()>*>(work))();
  return nullptr;
}

std::string thread_error(const char* what, int code) { return std::string(what) + ": " + std::strerror(code); }

}  // namespace

std::expected<void, std::string> run_with_stack(std::size_t stack_bytes, std::function<void()> work) {
  // The attributes are destroyed whether or not thread creation happened. A failed setstacksize
  // skips pthread_create and is reported with the spawn message.
  pthread_attr_t attributes;
  if (int code = pthread_attr_init(&attributes); code != 0) return std::unexpected(thread_error("thread attributes", code));
  int code = pthread_attr_setstacksize(&attributes, stack_bytes);
  pthread_t thread;
  // The thread reads `work` through a pointer into this frame. That pointer stays valid because
  // pthread_join waits before returning.
  if (code == 0) code = pthread_create(&thread, &attributes, run_work, &work);
  pthread_attr_destroy(&attributes);
  if (code != 0) return std::unexpected(thread_error("failed to spawn the configuration thread", code));
  pthread_join(thread, nullptr);
  return {};
}

}  // namespace corvane

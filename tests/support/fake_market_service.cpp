/*
 * Answers every GET from a path-keyed table of canned answers over a loopback server, recording
 * each request target first; hold can park requests until a set number are waiting together.
 */
#include "support/fake_market_service.h"

#include <algorithm>
#include <chrono>

namespace corvane::testing {

FakeMarketService::FakeMarketService() {
  server_.routes().Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
    serve(request, response);
  });
  server_.start();
}

void FakeMarketService::answer(const std::string& path, std::string body, int status) {
  std::lock_guard lock(mutex_);
  answers_[path] = Canned{status, std::move(body)};
}

void FakeMarketService::hold_until_concurrent(std::size_t count) {
  std::lock_guard lock(mutex_);
  hold_count_ = count;
}

std::vector<std::string> FakeMarketService::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::size_t FakeMarketService::most_concurrent() const {
  std::lock_guard lock(mutex_);
  return most_waiting_;
}

// The request that brings waiting_ to hold_count_ resets it to 0 and wakes the rest, so with a
// count of 3 the first two wait and the third releases all. A wait ends after one minute
// regardless. Once hold_count_ is 0, later requests pass straight through.
void FakeMarketService::hold() {
  std::unique_lock lock(mutex_);
  if (hold_count_ == 0) return;
  ++waiting_;
  most_waiting_ = std::max(most_waiting_, waiting_);
  if (waiting_ >= hold_count_) {
    hold_count_ = 0;
    released_.notify_all();
  } else {
    released_.wait_for(lock, std::chrono::minutes(1), [this] { return hold_count_ == 0; });
  }
  --waiting_;
}

void FakeMarketService::serve(const httplib::Request& request, httplib::Response& response) {
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(request.target);
  }
  // Called without mutex_, which hold takes itself; the answer is looked up only after release.
  hold();
  std::lock_guard lock(mutex_);
  auto found = answers_.find(request.path);
  if (found == answers_.end()) {
    response.status = 404;
    response.set_content("<html>no such page</html>", "text/html");
    return;
  }
  response.status = found->second.status;
  response.set_content(found->second.body, "application/json");
}

std::string unreachable_base_url() { return "http://127.0.0.1:" + std::to_string(refused_loopback_port()); }

}  // namespace corvane::testing

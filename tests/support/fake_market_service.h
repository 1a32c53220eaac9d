// FakeMarketService: a loopback stand-in for the market-data services (the
// chart and search service, the rates service, AMFI, the NAV history
// service, the exchange's archive), answering GETs from a table of canned
// answers and recording what it was asked.
//
//   FakeMarketService chart;
//   chart.answer("/v8/finance/chart/ABC.NS", R"({"chart":{"result":[...]}})");
//   test.app.platform().endpoints.chart = chart.base_url();
//
// Thread rules: every member may be called from any thread, also while
// requests are being answered.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "support/loopback_server.h"

namespace corvane::testing {

class FakeMarketService {
 public:
  // Starts answering at once.
  FakeMarketService();

  // GETs of `path` (decoded, without the query) answer `status` with `body`;
  // a later call for the same path replaces the answer. A path with no
  // answer gets 404 with a body that is not JSON.
  void answer(const std::string& path, std::string body, int status = 200);

  // Holds every request until `count` requests are waiting at once, then
  // answers them all. A request held for more than a minute is answered
  // anyway, so a client that sends one at a time fails the test instead of
  // hanging it.
  void hold_until_concurrent(std::size_t count);

  // The raw request target (encoded path and query, as sent) of every GET, in
  // the order they arrived.
  [[nodiscard]] std::vector<std::string> requests() const;
  // The most requests that were waiting at once under hold_until_concurrent.
  [[nodiscard]] std::size_t most_concurrent() const;
  [[nodiscard]] std::string base_url() const { return server_.base_url(); }

 private:
  struct Canned {
    int status;
    std::string body;
  };

  void serve(const httplib::Request& request, httplib::Response& response);
  void hold();

  mutable std::mutex mutex_;
  std::condition_variable released_;
  std::map<std::string, Canned> answers_;  // guarded by mutex_
  std::vector<std::string> requests_;      // guarded by mutex_
  std::size_t hold_count_ = 0;             // guarded by mutex_
  std::size_t waiting_ = 0;                // guarded by mutex_
  std::size_t most_waiting_ = 0;           // guarded by mutex_
  LoopbackServer server_;                  // last: stops before the state above goes
};

// "http://127.0.0.1:<port>" of a port where nothing listens.
std::string unreachable_base_url();

}  // namespace corvane::testing

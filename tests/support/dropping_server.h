// DroppingServer: a listener on 127.0.0.1 that reads each request and then
// breaks the connection instead of answering, as a network does that goes
// away mid-way: either it closes without a byte (an empty reply) or it
// resets the connection.
//
//   DroppingServer server(DroppingServer::Way::reset);
//   endpoints.drive_api = server.base_url();
//
// Connections are served one at a time on the server's own thread until
// destruction.
#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace corvane::testing {

class DroppingServer {
 public:
  enum class Way { empty_reply, reset };

  explicit DroppingServer(Way way);
  DroppingServer(const DroppingServer&) = delete;
  DroppingServer& operator=(const DroppingServer&) = delete;
  ~DroppingServer();

  // "http://127.0.0.1:<port>", without a trailing slash.
  [[nodiscard]] std::string base_url() const;
  // How many connections it has broken so far.
  [[nodiscard]] int dropped() const { return dropped_.load(); }

 private:
  void serve();
  void drop(int connection);

  Way way_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> dropped_{0};
  std::thread thread_;
};

}  // namespace corvane::testing

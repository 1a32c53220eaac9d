// LoopbackServer: a cpp-httplib server on 127.0.0.1 and a free port, for
// fakes of the outside services.
//
//   LoopbackServer server;
//   server.routes().Get("/v8/chart/RELIANCE.NS", handler);
//   server.start();
//   endpoints.chart = server.base_url();
//
// Routes are added before start(); the server answers on its own threads
// until stop() or destruction. Handlers run on those threads, so whatever a
// handler shares with the test needs its own synchronisation.
#pragma once

#include <httplib.h>

#include <string>
#include <thread>

namespace corvane::testing {

class LoopbackServer {
 public:
  LoopbackServer() = default;
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;
  ~LoopbackServer();

  // REQUIRES: start() not yet called.
  httplib::Server& routes() { return server_; }

  // Binds a free port on 127.0.0.1 and starts answering; connections made
  // after it returns are accepted. Throws when no port could be bound.
  void start();
  // Stops accepting and waits for running handlers. Safe to call twice.
  void stop();

  [[nodiscard]] int port() const { return port_; }
  // "http://127.0.0.1:<port>", without a trailing slash.
  [[nodiscard]] std::string base_url() const;

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

// A port on 127.0.0.1 where nothing listens (one that was just bound and
// released), so connecting to it is refused.
int refused_loopback_port();

}  // namespace corvane::testing

#include "support/loopback_server.h"

#include <stdexcept>

namespace corvane::testing {

LoopbackServer::~LoopbackServer() { stop(); }

void LoopbackServer::start() {
  port_ = server_.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("no loopback port could be bound");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  // stop() is a no-op until the accept loop runs; waiting here keeps a quick
  // stop() from leaving the thread blocked in accept.
  while (!server_.is_running()) std::this_thread::yield();
}

void LoopbackServer::stop() {
  if (!thread_.joinable()) return;
  server_.stop();
  thread_.join();
}

std::string LoopbackServer::base_url() const { return "http://127.0.0.1:" + std::to_string(port_); }

int refused_loopback_port() {
  LoopbackServer released;
  released.start();
  return released.port();
}

}  // namespace corvane::testing

#include "support/dropping_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <string_view>

namespace corvane::testing {

namespace {

constexpr int kPollMilliseconds = 50;

// Reads until the end of the request's headers (or the peer stops sending),
// so the break comes after the whole request went out.
void read_request(int connection) {
  std::string seen;
  char buffer[4096];
  while (seen.find("\r\n\r\n") == std::string::npos) {
    pollfd ready{connection, POLLIN, 0};
    if (::poll(&ready, 1, 2000) <= 0) return;
    const ssize_t got = ::read(connection, buffer, sizeof buffer);
    if (got <= 0) return;
    seen.append(buffer, static_cast<std::size_t>(got));
  }
}

}  // namespace

DroppingServer::DroppingServer(Way way) : way_(way) {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 16) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (listener_ >= 0) ::close(listener_);
    throw std::runtime_error("no loopback port could be bound");
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { serve(); });
}

DroppingServer::~DroppingServer() {
  stopping_.store(true);
  thread_.join();
  ::close(listener_);
}

std::string DroppingServer::base_url() const { return "http://127.0.0.1:" + std::to_string(port_); }

void DroppingServer::serve() {
  while (!stopping_.load()) {
    pollfd ready{listener_, POLLIN, 0};
    if (::poll(&ready, 1, kPollMilliseconds) <= 0) continue;
    const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    read_request(connection);
    drop(connection);
  }
}

void DroppingServer::drop(int connection) {
  // Counted first: the client may see the break before close() returns.
  dropped_.fetch_add(1);
  if (way_ == Way::reset) {
    // A close with a zero linger time sends RST instead of FIN.
    const linger abort_now{1, 0};
    ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &abort_now, sizeof abort_now);
  }
  ::close(connection);
}

}  // namespace corvane::testing

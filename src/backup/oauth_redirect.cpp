#include "backup/oauth_redirect.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sodium.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string_view>
#include <utility>

#include "backup/google_errors.h"
#include "backup/url_parts.h"
#include "util/private_file.h"
#include "util/text.h"

namespace corvane {

namespace {

// One recv reads at most this many bytes; anything after them is not read.
constexpr std::size_t kMostRequestBytes = 8192;
// A connection that sends nothing holds the loop at most this long, then counts as an empty
// request.
constexpr int kReceiveTimeoutSeconds = 5;

constexpr std::string_view kConnectedPage =
    "<html><body style='font-family:sans-serif;padding:40px;color:#0B2A23'><h2>Corvane is connected to Google "
    "Drive</h2><p>You can close this tab and return to the app.</p></body></html>";
constexpr std::string_view kFailedPage =
    "<html><body style='font-family:sans-serif;padding:40px'><h2>Connection failed</h2><p>Return to Corvane and try "
    "again.</p></body></html>";
constexpr std::string_view kNotFoundAnswer = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";

// Closes an accepted connection on every way out of a loop pass, including continue and return.
class Socket {
 public:
  explicit Socket(int fd) : fd_(fd) {}
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  ~Socket() {
    if (fd_ >= 0) ::close(fd_);
  }
  [[nodiscard]] int get() const { return fd_; }

 private:
  int fd_;
};

// Must run right after the failing call, before anything else can change errno.
std::unexpected<std::string> socket_error() { return std::unexpected(system_error_text(errno)); }

std::expected<void, std::string> set_blocking(int fd, bool blocking) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0) return socket_error();
  // Only O_NONBLOCK changes; the other file status flags are written back as read.
  const int wanted = blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK);
  if (::fcntl(fd, F_SETFL, wanted) < 0) return socket_error();
  return {};
}

// Write failures are passed over: the browser went away, the code is ours.
void send_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a browser that has already closed into an error return instead of a
    // SIGPIPE for the process.
    const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    // A failure other than an interrupt, or nothing sent, ends the write.
    if (sent <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
}

// One read; a failed read counts as nothing received.
std::string receive_request(int fd) {
  (void)set_blocking(fd, true);
  // The connection is made blocking so that recv waits for the request, bounded by this timeout.
  timeval timeout{.tv_sec = kReceiveTimeoutSeconds, .tv_usec = 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  std::string bytes(kMostRequestBytes, '\0');
  const ssize_t got = ::recv(fd, bytes.data(), bytes.size(), 0);
  // recv gives -1 on an error or timeout and 0 when the peer closed; both become an empty request.
  bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return lossy_utf8(bytes);
}

// The request target of the first line: its second piece, "/" without one.
std::string request_target(std::string_view request) {
  // Example: "GET /?code=abc&state=s HTTP/1.1\r\n" gives the line "GET /?code=abc&state=s
  // HTTP/1.1" and the target "/?code=abc&state=s".
  std::string_view line = request.substr(0, request.find('\n'));
  if (line.ends_with('\r')) line.remove_suffix(1);
  constexpr std::string_view kWhiteSpace = " \t\v\f\r";
  for (int piece = 0;; ++piece) {
    const auto start = line.find_first_not_of(kWhiteSpace);
    // An empty request, or a line with only a method, runs out of pieces and gives "/".
    if (start == std::string_view::npos) return "/";
    line.remove_prefix(start);
    // For the last piece on the line find_first_of gives npos, which becomes the rest of the line.
    const auto end = std::min(line.find_first_of(kWhiteSpace), line.size());
    if (piece == 1) return std::string(line.substr(0, end));
    line.remove_prefix(end);
  }
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // Anything other than a hex digit gives -1, which form_decode treats as a broken escape.
  return -1;
}

// Form decoding: "+" is a space, "%XX" a byte; a broken escape stays as is.
std::string form_decode(std::string_view text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      bytes.push_back(' ');
    } else if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 && hex_value(text[i + 2]) >= 0) {
      bytes.push_back(static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2])));
      i += 2;
    } else {
      bytes.push_back(text[i]);
    }
  }
  return lossy_utf8(bytes);
}

// The first parameter called `name`.
std::optional<std::string> query_parameter(std::string_view query, std::string_view name) {
  // Example: "a=1&&code=x%2By" gives the pairs "a=1", an empty one (skipped) and "code=x%2By", so
  // code is "x+y".
  while (!query.empty()) {
    const auto end = std::min(query.find('&'), query.size());
    std::string_view pair = query.substr(0, end);
    // For the last pair end equals the size, and min keeps the removal within the query.
    query.remove_prefix(std::min(end + 1, query.size()));
    if (pair.empty()) continue;
    const auto equals = pair.find('=');
    const std::string_view key = pair.substr(0, equals);
    // A pair without "=" counts with an empty value, so a bare "code" yields a code of empty text.
    const std::string_view value = equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
    if (form_decode(key) == name) return form_decode(value);
  }
  return std::nullopt;
}

bool same_secret(const std::string& a, const std::string& b) {
  // Lengths are compared first because sodium_memcmp needs equal sizes; the bytes are then
  // compared in constant time.
  return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string page_answer(std::string_view page) {
  return "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " + std::to_string(page.size()) +
         "\r\nConnection: close\r\n\r\n" + std::string(page);
}

}  // namespace

std::expected<LoopbackListener, std::string> LoopbackListener::open() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return socket_error();
  // The listener owns the descriptor from here on, so each error return below closes it.
  LoopbackListener listener(fd, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free port; getsockname then reads which one it chose.
  address.sin_port = 0;
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return socket_error();
  if (::listen(fd, SOMAXCONN) != 0) return socket_error();
  socklen_t length = sizeof address;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return socket_error();
  listener.port_ = ntohs(address.sin_port);
  return listener;
}

// The moved-from listener keeps -1, so only one of the two closes the descriptor.
LoopbackListener::LoopbackListener(LoopbackListener&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), port_(other.port_) {}

LoopbackListener::~LoopbackListener() {
  if (fd_ >= 0) ::close(fd_);
}

std::expected<std::string, std::string> serve_oauth_redirect(LoopbackListener listener,
                                                             const std::string& expected_state, const Clock& clock,
                                                             Sleeper& sleeper) {
  // A non-blocking accept returns at once when nobody has connected, which lets the loop check the
  // deadline between sleeps.
  if (auto nonblocking = set_blocking(listener.fd(), false); !nonblocking) return std::unexpected(nonblocking.error());
  const auto deadline = clock.now() + kSignInWait;
  for (;;) {
    const int accepted = ::accept4(listener.fd(), nullptr, nullptr, SOCK_CLOEXEC);
    if (accepted < 0) {
      if (errno == EINTR) continue;
      // Any accept failure other than an interrupt or no pending connection ends the sign-in with
      // the system's text.
      if (errno != EAGAIN && errno != EWOULDBLOCK) return socket_error();
      // The deadline is checked only while no connection is waiting.
      if (clock.now() >= deadline) return std::unexpected(std::string(kSignInTimedOutText));
      sleeper.sleep_for(kSignInPollInterval);
      continue;
    }
    Socket connection(accepted);
    auto query = resolved_query("http://127.0.0.1/", request_target(receive_request(connection.get())));
    // A target whose query cannot be resolved ends the sign-in with that error.
    if (!query) return std::unexpected(query.error());
    const std::optional<std::string> code = query_parameter(*query, "code");
    const std::optional<std::string> error = query_parameter(*query, "error");
    // Neither parameter present: a 404 is sent and the wait goes on for the real redirect.
    if (!code && !error) {
      send_all(connection.get(), kNotFoundAnswer);
      continue;
    }
    const std::optional<std::string> state = query_parameter(*query, "state");
    // A matching state without a code still counts as a failure and gets the failure page.
    const bool good = state && same_secret(*state, expected_state) && code;
    send_all(connection.get(), page_answer(good ? kConnectedPage : kFailedPage));
    // An error parameter wins over a state check, even when a code came with it.
    if (error) return std::unexpected(std::string(kSignInCancelledText));
    // A missing state or one that differs from the expected state ends the sign-in as a mismatch.
    if (!good) return std::unexpected(std::string(kSignInMismatchText));
    return *code;
  }
}

}  // namespace corvane

// The loopback end of the Google sign-in: a listener on 127.0.0.1 only, and
// the wait for the browser's redirect to it with the authorization code.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <string>

#include "runtime/platform.h"

namespace corvane {

inline constexpr std::chrono::seconds kSignInWait{180};
inline constexpr std::chrono::milliseconds kSignInPollInterval{150};
inline constexpr const char* kSignInTimedOutText = "Timed out waiting for Google sign-in";
inline constexpr const char* kSignInMismatchText = "Sign-in response didn't match this request";

// A TCP listener on 127.0.0.1 (never another address: only this computer's
// browser may deliver the code) and a port chosen by the system. Closed when
// destroyed.
class LoopbackListener {
 public:
  // Errors: the socket error's text.
  [[nodiscard]] static std::expected<LoopbackListener, std::string> open();

  LoopbackListener(LoopbackListener&& other) noexcept;
  LoopbackListener& operator=(LoopbackListener&&) = delete;
  LoopbackListener(const LoopbackListener&) = delete;
  ~LoopbackListener();

  [[nodiscard]] std::uint16_t port() const { return port_; }
  [[nodiscard]] int fd() const { return fd_; }

 private:
  LoopbackListener(int fd, std::uint16_t port) : fd_(fd), port_(port) {}
  int fd_;
  std::uint16_t port_;
};

// Waits, polling every 150 ms through `sleeper`, until `clock` passes 180 s
// from now, for a request whose query carries `code` or `error`; other
// requests (a browser's favicon) get a 404 and the wait goes on. The
// browser is shown a page saying whether it worked. Answers the code when
// the request's `state` equals `expected_state` (compared in constant time)
// and it has a code. Errors: "Sign-in was cancelled" for an `error`,
// kSignInMismatchText for a wrong or missing state or no code,
// kSignInTimedOutText, or a socket or URL error's text. The listener is
// closed when this returns. Blocking: call it on the blocking pool.
[[nodiscard]] std::expected<std::string, std::string> serve_oauth_redirect(LoopbackListener listener,
                                                                           const std::string& expected_state,
                                                                           const Clock& clock, Sleeper& sleeper);

}  // namespace corvane

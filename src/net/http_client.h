// HttpClient: every network request of the native side goes through one of
// these (libcurl underneath). Each request flow builds its own client with
// build_http_client(); clients are never shared between threads or kept.
//
// Every request carries the fixed User-Agent kUserAgent, follows redirects
// (http and https only; any other scheme, file:// included, is refused),
// verifies TLS certificates, and has a total time-out of 25 s from connecting
// until the whole body is read, unless the request sets its own.
//
// A request that got an answer yields HttpResponse whatever its status; only
// a failure to send or receive yields HttpFailure.
//
// A body held in memory is capped by HttpOptions::body_limit: an answer that
// announces or sends more is refused at that point with
// body_too_large_text(limit), so a service cannot fill the memory. A
// successful body that get_to_file writes to its file is capped only by
// HttpOptions::file_limit.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane {

inline constexpr const char* kUserAgent =
    "Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.0 "
    "Safari/605.1.15";
inline constexpr std::chrono::seconds kDefaultHttpTimeout{25};
// Every answer held in memory: the JSON of the market services and of Google,
// the exchange's lists; the largest real ones are under a megabyte.
inline constexpr std::size_t kDefaultBodyLimit = std::size_t{8} << 20;

using HttpFields = std::vector<std::pair<std::string, std::string>>;

struct HttpResponse {
  long status = 0;
  HttpFields headers;  // of the final answer, names as sent
  std::string body;

  // The first header of that name (compared without regard to case).
  [[nodiscard]] std::optional<std::string> header(std::string_view name) const;
  [[nodiscard]] bool ok() const { return status >= 200 && status <= 299; }
};

enum class HttpFailureKind {
  offline,    // could not resolve or connect, or timed out: told to users as offline
  dropped,    // the connection broke off: a reset, an empty reply, a body cut short
  too_large,  // the body passed body_limit or file_limit
  other,
};

struct HttpFailure {
  HttpFailureKind kind = HttpFailureKind::other;
  std::string message;  // libcurl's description, with its detail when it has one
};

using HttpResult = std::expected<HttpResponse, HttpFailure>;

struct HttpOptions {
  HttpFields headers;                        // extra request headers
  std::optional<std::chrono::seconds> timeout;  // replaces the 25 s for this request
  // When set and it becomes true, the transfer is aborted (an `other` failure
  // with the message "cancelled").
  const std::atomic<bool>* cancel = nullptr;
  // The most bytes of a body held in memory (see above).
  std::size_t body_limit = kDefaultBodyLimit;
  // The most bytes get_to_file writes: an answer that announces more is
  // refused before its body, one that sends more as soon as it passes it.
  std::optional<std::uint64_t> file_limit;
};

class HttpClient {
 public:
  HttpClient(HttpClient&&) noexcept;
  HttpClient& operator=(HttpClient&&) noexcept;
  ~HttpClient();

  // GET of `url` with `query` appended, form-encoded ("?" or "&" as needed).
  [[nodiscard]] HttpResult get(const std::string& url, const HttpFields& query = {}, const HttpOptions& options = {});
  // GET like get(), but the body of a 2xx answer is written to `target` as it
  // arrives, so memory does not grow with its size; that answer's `body` is
  // empty. Any other answer keeps its body, for its error text. `target` must
  // not exist; it is created with mode 0600. Only a 2xx answer read to its
  // end leaves the file: a failure (a body cut off, a cancel, a body past
  // options.file_limit, a full disk: the system's text), or any other status
  // removes it.
  [[nodiscard]] HttpResult get_to_file(const std::string& url, const HttpFields& query,
                                       const std::filesystem::path& target, const HttpOptions& options = {});
  // POST of form fields as application/x-www-form-urlencoded.
  [[nodiscard]] HttpResult post_form(const std::string& url, const HttpFields& fields, const HttpOptions& options = {});
  // POST of a JSON text as application/json; charset=UTF-8.
  [[nodiscard]] HttpResult post_json(const std::string& url, const std::string& json, const HttpOptions& options = {});
  // PUT of raw bytes (give Content-Type and Content-Range in options.headers).
  [[nodiscard]] HttpResult put_bytes(const std::string& url, std::span<const std::uint8_t> body,
                                     const HttpOptions& options = {});
  [[nodiscard]] HttpResult del(const std::string& url, const HttpOptions& options = {});

 private:
  friend std::expected<HttpClient, std::string> build_http_client();
  struct Handle;
  explicit HttpClient(std::unique_ptr<Handle> handle);
  std::unique_ptr<Handle> handle_;
};

// Prepares libcurl once for the whole process; call it before threads start.
// build_http_client() calls it too, so a forgotten call is harmless with a
// thread-safe libcurl (7.84 and later).
[[nodiscard]] std::expected<void, std::string> init_http_library();

// A new client, or the error text of its construction.
[[nodiscard]] std::expected<HttpClient, std::string> build_http_client();

// "The answer was larger than <N> MB, more than this service sends, so it
// wasn't read" (N the limit in whole megabytes of 2^20 bytes).
std::string body_too_large_text(std::size_t limit);

// Form encoding used for every query and form body: letters, digits and
// "*-._" stay, a space becomes "+", every other byte "%XX" (upper-case hex).
std::string form_encode(std::string_view text);
// name=value pairs, each side form-encoded, joined by "&".
std::string form_encode_fields(const HttpFields& fields);

}  // namespace corvane

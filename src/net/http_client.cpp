#include "net/http_client.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "util/file_descriptor.h"
#include "util/private_file.h"
#include "util/text.h"

namespace corvane {

namespace {

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
using EasyPtr = std::unique_ptr<CURL, EasyDeleter>;

struct SlistDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using SlistPtr = std::unique_ptr<curl_slist, SlistDeleter>;

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

bool has_header(const HttpFields& headers, std::string_view name) {
  return std::ranges::any_of(headers, [&](const auto& field) { return equal_ignoring_case(field.first, name); });
}

// Resolve and connect failures and every time-out mean the network (or the
// service) is out of reach; callers tell the user they are offline. A
// connection that broke off once made is the same network going away.
HttpFailureKind classify(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
      return HttpFailureKind::offline;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_HTTP2_STREAM:
      return HttpFailureKind::dropped;
    default:
      return HttpFailureKind::other;
  }
}

// A body held in memory, up to its limit.
struct MemorySink {
  std::string* body = nullptr;
  std::size_t limit = 0;
  bool too_large = false;

  // Whether `count` more bytes were taken; past the limit nothing is.
  bool take(const char* data, std::size_t count) {
    if (count > limit - body->size()) {
      too_large = true;
      return false;
    }
    body->append(data, count);
    return true;
  }
};

size_t collect_body(char* data, size_t size, size_t count, void* user) {
  // Anything short of size * count makes libcurl stop the transfer.
  return static_cast<MemorySink*>(user)->take(data, size * count) ? size * count : 0;
}

// Where get_to_file puts a body. The status is known before the first body
// byte, and libcurl skips the bodies of redirects it follows, so every byte
// seen under a 2xx status belongs to the final answer.
struct FileSink {
  CURL* easy = nullptr;
  int fd = -1;
  MemorySink other_body;
  std::optional<std::uint64_t> limit;
  std::uint64_t written = 0;
  bool too_large = false;
  int write_errno = 0;

  // Whether `count` more bytes stay within the limit, the announced length
  // included.
  bool room_for(size_t count) {
    if (!limit) return true;
    curl_off_t announced = -1;
    curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    too_large = (announced > 0 && static_cast<std::uint64_t>(announced) > *limit) || count > *limit - written;
    return !too_large;
  }
};

size_t write_to_file(char* data, size_t size, size_t count, void* user) {
  auto& sink = *static_cast<FileSink*>(user);
  const size_t total = size * count;
  long status = 0;
  curl_easy_getinfo(sink.easy, CURLINFO_RESPONSE_CODE, &status);
  if (status < 200 || status > 299) return sink.other_body.take(data, total) ? total : 0;
  if (!sink.room_for(total)) return 0;  // anything short of `total` makes libcurl stop the transfer
  sink.written += total;
  size_t done = 0;
  while (done < total) {
    const ssize_t wrote = ::write(sink.fd, data + done, total - done);
    if (wrote < 0) {
      if (errno == EINTR) continue;
      sink.write_errno = errno;
      return 0;  // anything short of `total` makes libcurl stop the transfer
    }
    done += static_cast<size_t>(wrote);
  }
  return total;
}

// libcurl hands over the header lines of every answer on a redirect chain;
// a status line starts the next answer, so only the final one's are kept.
size_t collect_header(char* data, size_t size, size_t count, void* user) {
  auto& headers = *static_cast<HttpFields*>(user);
  std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    headers.clear();
    return size * count;
  }
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  const auto colon = line.find(':');
  if (colon == std::string_view::npos) return size * count;
  std::string_view value = line.substr(colon + 1);
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
  return size * count;
}

int check_cancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* cancel = static_cast<const std::atomic<bool>*>(user);
  return cancel->load() ? 1 : 0;
}

struct UploadSource {
  std::span<const std::uint8_t> bytes;
  size_t offset = 0;
};

size_t read_upload(char* buffer, size_t size, size_t count, void* user) {
  auto& source = *static_cast<UploadSource*>(user);
  const size_t n = std::min(size * count, source.bytes.size() - source.offset);
  std::memcpy(buffer, source.bytes.data() + source.offset, n);
  source.offset += n;
  return n;
}

// A redirect of a PUT sends the body again from the start.
int seek_upload(void* user, curl_off_t offset, int origin) {
  auto& source = *static_cast<UploadSource*>(user);
  if (origin != SEEK_SET || offset < 0 || static_cast<size_t>(offset) > source.bytes.size()) return CURL_SEEKFUNC_FAIL;
  source.offset = static_cast<size_t>(offset);
  return CURL_SEEKFUNC_OK;
}

// The method-specific part of a request; the rest is the same for all.
struct RequestBody {
  enum class Method { get, post, put, del } method = Method::get;
  std::string_view content_type;  // sent unless the caller gives one
  std::string text;               // POST body
  UploadSource upload;            // PUT body
};

std::string with_query(const std::string& url, const HttpFields& query) {
  if (query.empty()) return url;
  const char separator = url.find('?') == std::string::npos ? '?' : '&';
  return url + separator + form_encode_fields(query);
}

// libcurl's detail may quote what a server sent (a header, an address it
// redirected to): the text is made valid UTF-8 here, where it is made.
std::string failure_message(CURLcode code, const char* detail) {
  std::string message = curl_easy_strerror(code);
  if (detail[0] != '\0') {
    std::string_view text(detail);
    while (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    message.append(": ").append(text);
  }
  return lossy_utf8(message);
}

// With `file` set, the body goes there instead of into the response.
HttpResult perform(CURL* easy, const std::string& url, RequestBody& request, const HttpOptions& options,
                   FileSink* file = nullptr) {
  curl_easy_reset(easy);
  char detail[CURL_ERROR_SIZE] = {};
  HttpResponse response;

  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, detail);
  // Worker threads must not get SIGALRM from the resolver's time-out.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, kUserAgent);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  const auto timeout = options.timeout.value_or(kDefaultHttpTimeout);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::chrono::milliseconds(timeout).count()));
  MemorySink memory{.body = &response.body, .limit = options.body_limit};
  if (file != nullptr) {
    file->easy = easy;
    file->other_body = memory;
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, write_to_file);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, file);
  } else {
    // An answer that announces more than the limit is refused before its body.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.body_limit));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect_body);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &memory);
  }
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, collect_header);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &response.headers);
  if (options.cancel != nullptr) {
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, check_cancel);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, options.cancel);
  }

  SlistPtr header_list;
  auto add_header = [&](const std::string& line) {
    curl_slist* extended = curl_slist_append(header_list.get(), line.c_str());
    if (extended != nullptr) {
      (void)header_list.release();
      header_list.reset(extended);
    }
  };
  // Without this libcurl waits up to a second for "100 Continue" before a
  // large body; the services here never need the round trip.
  add_header("Expect:");
  if (!request.content_type.empty() && !has_header(options.headers, "Content-Type")) {
    add_header("Content-Type: " + std::string(request.content_type));
  }
  for (const auto& [name, value] : options.headers) add_header(name + ": " + value);
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, header_list.get());

  switch (request.method) {
    case RequestBody::Method::get:
      curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
      break;
    case RequestBody::Method::post:
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.text.size()));
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.text.data());
      break;
    case RequestBody::Method::put:
      curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
      curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(request.upload.bytes.size()));
      curl_easy_setopt(easy, CURLOPT_READFUNCTION, read_upload);
      curl_easy_setopt(easy, CURLOPT_READDATA, &request.upload);
      curl_easy_setopt(easy, CURLOPT_SEEKFUNCTION, seek_upload);
      curl_easy_setopt(easy, CURLOPT_SEEKDATA, &request.upload);
      break;
    case RequestBody::Method::del:
      curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "DELETE");
      break;
  }

  const CURLcode code = curl_easy_perform(easy);
  if (code == CURLE_ABORTED_BY_CALLBACK && options.cancel != nullptr && options.cancel->load()) {
    return std::unexpected(HttpFailure{HttpFailureKind::other, "cancelled"});
  }
  if (file != nullptr && file->write_errno != 0) {
    return std::unexpected(HttpFailure{HttpFailureKind::other, system_error_text(file->write_errno)});
  }
  if (file != nullptr && file->too_large) {
    return std::unexpected(HttpFailure{HttpFailureKind::too_large, body_too_large_text(*file->limit)});
  }
  const bool too_large = file != nullptr ? file->other_body.too_large : memory.too_large;
  if (too_large || code == CURLE_FILESIZE_EXCEEDED) {
    return std::unexpected(HttpFailure{HttpFailureKind::too_large, body_too_large_text(options.body_limit)});
  }
  if (code != CURLE_OK) return std::unexpected(HttpFailure{classify(code), failure_message(code, detail)});
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
  return response;
}

}  // namespace

struct HttpClient::Handle {
  EasyPtr easy;
};

std::optional<std::string> HttpResponse::header(std::string_view name) const {
  for (const auto& [field, value] : headers) {
    if (equal_ignoring_case(field, name)) return value;
  }
  return std::nullopt;
}

HttpClient::HttpClient(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
HttpClient::HttpClient(HttpClient&&) noexcept = default;
HttpClient& HttpClient::operator=(HttpClient&&) noexcept = default;
HttpClient::~HttpClient() = default;

HttpResult HttpClient::get(const std::string& url, const HttpFields& query, const HttpOptions& options) {
  RequestBody request;
  return perform(handle_->easy.get(), with_query(url, query), request, options);
}

HttpResult HttpClient::get_to_file(const std::string& url, const HttpFields& query,
                                   const std::filesystem::path& target, const HttpOptions& options) {
  // O_EXCL: never write through a file or link that was already there.
  FileDescriptor fd(::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  if (fd.get() < 0) return std::unexpected(HttpFailure{HttpFailureKind::other, system_error_text(errno)});
  RequestBody request;
  FileSink sink{.fd = fd.get(), .limit = options.file_limit};
  HttpResult result = perform(handle_->easy.get(), with_query(url, query), request, options, &sink);
  if (fd.close() != 0 && result && result->ok()) {
    result = std::unexpected(HttpFailure{HttpFailureKind::other, system_error_text(errno)});
  }
  if (!result || !result->ok()) ::unlink(target.c_str());
  return result;
}

HttpResult HttpClient::post_form(const std::string& url, const HttpFields& fields, const HttpOptions& options) {
  RequestBody request{.method = RequestBody::Method::post,
                      .content_type = "application/x-www-form-urlencoded",
                      .text = form_encode_fields(fields)};
  return perform(handle_->easy.get(), url, request, options);
}

HttpResult HttpClient::post_json(const std::string& url, const std::string& json, const HttpOptions& options) {
  RequestBody request{
      .method = RequestBody::Method::post, .content_type = "application/json; charset=UTF-8", .text = json};
  return perform(handle_->easy.get(), url, request, options);
}

HttpResult HttpClient::put_bytes(const std::string& url, std::span<const std::uint8_t> body,
                                 const HttpOptions& options) {
  RequestBody request{.method = RequestBody::Method::put, .upload = {.bytes = body}};
  return perform(handle_->easy.get(), url, request, options);
}

HttpResult HttpClient::del(const std::string& url, const HttpOptions& options) {
  RequestBody request{.method = RequestBody::Method::del};
  return perform(handle_->easy.get(), url, request, options);
}

std::expected<void, std::string> init_http_library() {
  static const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (code != CURLE_OK) return std::unexpected(std::string(curl_easy_strerror(code)));
  return {};
}

std::expected<HttpClient, std::string> build_http_client() {
  if (auto ready = init_http_library(); !ready) return std::unexpected(ready.error());
  EasyPtr easy(curl_easy_init());
  if (!easy) return std::unexpected(std::string("could not create an HTTP client"));
  return HttpClient(std::make_unique<HttpClient::Handle>(HttpClient::Handle{std::move(easy)}));
}

std::string body_too_large_text(std::size_t limit) {
  return "The answer was larger than " + std::to_string(limit >> 20) +
         " MB, more than this service sends, so it wasn't read";
}

std::string form_encode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(text.size());
  for (const unsigned char c : text) {
    const bool ascii_alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (ascii_alnum || c == '*' || c == '-' || c == '.' || c == '_') {
      encoded.push_back(static_cast<char>(c));
    } else if (c == ' ') {
      encoded.push_back('+');
    } else {
      encoded.push_back('%');
      encoded.push_back(kHex[c >> 4]);
      encoded.push_back(kHex[c & 0x0F]);
    }
  }
  return encoded;
}

std::string form_encode_fields(const HttpFields& fields) {
  std::string encoded;
  for (const auto& [name, value] : fields) {
    if (!encoded.empty()) encoded.push_back('&');
    encoded.append(form_encode(name)).push_back('=');
    encoded.append(form_encode(value));
  }
  return encoded;
}

}  // namespace corvane

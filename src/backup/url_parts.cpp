/*
 * Wraps libcurl's URL API. parsed turns text into an owned CURLU handle, and part copies one
 * component into a std::string and frees libcurl's copy. resolved_query sets the target on a
 * handle that already holds the base, so libcurl resolves it relative to the base. same_origin
 * compares the scheme, host and port taken from two separate parses.
 */
#include "backup/url_parts.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>

namespace corvane {

namespace {

struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using UrlPtr = std::unique_ptr<CURLU, UrlDeleter>;

struct TextDeleter {
  void operator()(char* text) const { curl_free(text); }
};

std::expected<UrlPtr, std::string> parsed(const std::string& url) {
  UrlPtr handle(curl_url());
  // A null handle from curl_url is reported with libcurl's out-of-memory text.
  if (!handle) return std::unexpected(std::string(curl_url_strerror(CURLUE_OUT_OF_MEMORY)));
  if (CURLUcode set = curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0); set != CURLUE_OK) {
    return std::unexpected(std::string(curl_url_strerror(set)));
  }
  return handle;
}

// Any failure, a missing component included, becomes nullopt. The TextDeleter holder frees
// libcurl's string on every path.
std::optional<std::string> part(CURLU* url, CURLUPart which, unsigned int flags = 0) {
  char* raw = nullptr;
  const CURLUcode got = curl_url_get(url, which, &raw, flags);
  std::unique_ptr<char, TextDeleter> text(raw);
  if (got != CURLUE_OK || !text) return std::nullopt;
  return std::string(text.get());
}

std::string lower(std::string text) {
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

struct Origin {
  std::string scheme;
  std::string host;
  std::string port;
  friend bool operator==(const Origin&, const Origin&) = default;
};

std::optional<Origin> origin_of(const std::string& url) {
  auto handle = parsed(url);
  if (!handle) return std::nullopt;
  auto scheme = part(handle->get(), CURLUPART_SCHEME);
  auto host = part(handle->get(), CURLUPART_HOST);
  auto port = part(handle->get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
  // A URL lacking any of the three has no origin, and same_origin then answers false. The port is
  // compared as text and is not lower-cased.
  if (!scheme || !host || !port) return std::nullopt;
  return Origin{lower(*scheme), lower(*host), *port};
}

}  // namespace

std::expected<std::string, std::string> resolved_query(const std::string& base, const std::string& target) {
  auto handle = parsed(base);
  if (!handle) return std::unexpected(handle.error());
  // With a URL already set, a relative one is resolved against it.
  if (CURLUcode set = curl_url_set(handle->get(), CURLUPART_URL, target.c_str(), 0); set != CURLUE_OK) {
    return std::unexpected(std::string(curl_url_strerror(set)));
  }
  // A target without a query gives an empty string, not an error.
  return part(handle->get(), CURLUPART_QUERY).value_or("");
}

bool same_origin(const std::string& a, const std::string& b) {
  auto first = origin_of(a);
  auto second = origin_of(b);
  return first && second && *first == *second;
}

}  // namespace corvane

// Reading URLs (libcurl's URL parser): what a request target asks, and
// whether an address belongs to the service we mean to talk to.
#pragma once

#include <expected>
#include <string>
#include <string_view>

namespace corvane {

// The query (without "?"; empty when there is none) of `target` read
// relative to `base`, as a browser would resolve it. Errors: the URL
// parser's text.
[[nodiscard]] std::expected<std::string, std::string> resolved_query(const std::string& base,
                                                                     const std::string& target);

// Both are absolute URLs with the same scheme, host and port (the scheme's
// default port when none is written; scheme and host without regard to
// case). False when either cannot be read.
bool same_origin(const std::string& a, const std::string& b);

}  // namespace corvane

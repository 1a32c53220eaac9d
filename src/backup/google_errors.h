// The sentences the user reads when Google or the network fails a Drive or
// sign-in request. Every Google and Drive call turns its failures into one of
// these, so the page never sees a raw status or a library's message alone.
#pragma once

#include <string>
#include <string_view>

#include "net/http_client.h"

namespace corvane {

inline constexpr const char* kOfflineText = "You're offline. The backup runs again when you're back online.";
inline constexpr const char* kGrantRemovedText = "Google access was removed. Connect Google Drive again.";
inline constexpr const char* kDriveBusyText = "Google Drive is busy. The backup tries again shortly.";
inline constexpr const char* kSignInCancelledText = "Sign-in was cancelled";

// A request that got no answer: kOfflineText when it could not connect,
// timed out or the connection broke off (a reset, an empty reply, a body cut
// short), else "Couldn't reach Google: " and the HTTP client's own text.
std::string describe_network_error(const HttpFailure& failure);

// An answer of status 400 or more, by the first matching rule over the
// error's code, its message and the raw body (see the .cpp for the order).
// Writes one line to standard error: "Google Drive answered <status>: " and
// the first 2000 characters of the body. Google's error answers never hold
// a token, and no request body is ever written anywhere.
std::string map_google_error(long status, std::string_view body);

}  // namespace corvane

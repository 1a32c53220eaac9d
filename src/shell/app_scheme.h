// The corvane:// scheme: serves the embedded page to the web view.
//
// Every answer carries the content security policy, and its Content-Type is
// set both on the response and in its HTTP headers (WebKit refuses module
// scripts silently when the headers lack it). Any path that is not a file
// answers index.html.
#pragma once

#include <webkit2/webkit2.h>

namespace corvane {

inline constexpr const char* kAppScheme = "corvane";
// The page's origin; its index is kAppOrigin + "/".
inline constexpr const char* kAppOrigin = "corvane://app";

// Registers the scheme on `context` as a secure, CORS-enabled origin.
void register_app_scheme(WebKitWebContext* context);

}  // namespace corvane

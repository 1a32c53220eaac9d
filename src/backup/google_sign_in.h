// Connecting the ledger to a Google account and disconnecting it.
//
// The sign-in is OAuth 2.0 for installed applications: the browser shows
// Google's consent page and delivers the authorization code to a listener on
// 127.0.0.1; the code and the PKCE verifier buy a refresh token, which is
// stored in the ledger (or held in memory while it is locked). Only Drive's
// app-data folder is asked for.
#pragma once

#include <expected>
#include <string>

#include "runtime/command.h"

namespace corvane {

inline constexpr const char* kDriveAppDataScope = "https://www.googleapis.com/auth/drive.appdata";
inline constexpr const char* kNoRefreshTokenText = "Google didn't return a refresh token. Try connecting again.";

// The consent page's address for one sign-in.
std::string authorization_url(const Endpoints& endpoints, const std::string& client_id, const std::string& redirect_uri,
                              const std::string& challenge, const std::string& state);

// Opens the consent page through the platform's opener, waits up to 180 s
// for the redirect (on the blocking pool), exchanges the code, stores the
// refresh token, clears the Drive state's error and back-off, and reads the
// account's e-mail address (a failure of that last step is passed over).
// Errors: the listener's or opener's text, serve_oauth_redirect's, the token
// request's, or kNoRefreshTokenText (nothing is then cached or stored).
[[nodiscard]] std::expected<void, std::string> drive_connect(CommandContext& context);

// Asks Google to revoke the refresh token, without looking at the outcome,
// then clears the tokens. Never fails.
void drive_disconnect(CommandContext& context);

}  // namespace corvane

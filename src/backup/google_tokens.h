// Google's tokens: the long-lived refresh token (in the ledger's settings,
// or held in memory while the ledger is locked) and the short-lived access
// token, cached in AppState.access_token only.
//
// Thread rules: each function takes the AppState locks it needs one at a
// time and never two at once. Two refreshes at once may both ask Google;
// the later cache write wins. No token is ever logged, and none is written
// anywhere but the encrypted ledger.
#pragma once

#include <expected>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "net/http_client.h"
#include "runtime/command.h"

namespace corvane {

inline constexpr const char* kDriveNotConnectedText = "Google Drive isn't connected";
inline constexpr const char* kRefreshFailedText = "Couldn't refresh Google access";

// A cached access token is used until this many seconds before the end of
// the lifetime Google gave it.
inline constexpr std::int64_t kAccessTokenMarginSeconds = 60;
// Google's access tokens live an hour; a lifetime above a day is taken as a
// day, so that no answer can keep a token cached past any real expiry.
inline constexpr std::int64_t kLongestAccessTokenSeconds = 86'400;

// The setting gdrive_refresh_token when the ledger is open and it is not
// empty, else the pending refresh token, else none. Drive is "connected"
// exactly when this finds one.
std::optional<std::string> load_refresh_token(AppState& state);

// POSTs `fields` form-encoded to the token endpoint. Answers the JSON answer
// of a status below 400. Errors: describe_network_error for no answer, the
// JSON reader's text for an answer that is not JSON, map_google_error for a
// status of 400 or more.
[[nodiscard]] std::expected<nlohmann::json, std::string> request_token(const Platform& platform,
                                                                       const HttpFields& fields);

// Caches {access_token, now + expires_in - 60} when `answer` holds a text
// access_token and an integer expires_in (taken as 0 below 0 and as
// kLongestAccessTokenSeconds above it); otherwise does nothing (also when the
// lock is poisoned).
void parse_token_response(AppState& state, const Clock& clock, const nlohmann::json& answer);

// The cached access token while now is before its expires_at, else a new
// one from the refresh token. Errors: kDriveNotConnectedText without a
// refresh token, kRefreshFailedText for an answer without an access token,
// or request_token's; when Google says the grant is gone
// (kGrantRemovedText) the tokens are cleared first and the Drive state
// notes that access was removed.
[[nodiscard]] std::expected<std::string, std::string> refresh_access_token(CommandContext& context);

// Forgets the cached access token when it is still `token`: Google refused
// it before its time, and the next request asks for a new one. A token
// cached meanwhile by another request stays.
void forget_access_token(AppState& state, const std::string& token);

// Forgets the access token and the pending refresh token, stores NULL as
// gdrive_refresh_token and then gdrive_account when the ledger is open
// (failures passed over), and forgets the Drive state's account. The Drive
// state's error, failure count and next attempt stay.
void clear_google_tokens(AppState& state);

}  // namespace corvane

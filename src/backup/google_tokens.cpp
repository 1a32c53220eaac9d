/*
 * Keeps Google's short-lived access token cached in AppState and gets a new one from the refresh
 * token when it is needed. refresh_access_token first tries the cache, then loads the OAuth client
 * and load_refresh_token (the ledger setting first, the pending in-memory copy second), posts
 * through request_token, and caches the answer through parse_token_response. forget_access_token
 * and clear_google_tokens empty the same AppState fields these readers consult, so the next
 * refresh goes back to Google.
 */
#include "backup/google_tokens.h"

#include <algorithm>

#include "backup/google_answer.h"
#include "backup/google_errors.h"
#include "backup/google_oauth_client.h"
#include "backup/json_text.h"
#include "ledger/ledger_access.h"
#include "ledger/settings_keys.h"
#include "ledger/settings_store.h"

namespace corvane {

namespace {

// A locked ledger or a failed read gives none, as does a stored setting that is empty, so
// load_refresh_token then falls back to the pending copy.
std::optional<std::string> stored_refresh_token(AppState& state) {
  auto stored =
      with_ledger(state, [](LedgerConnection& connection) -> std::expected<std::optional<std::string>, std::string> {
        auto token = get_setting(connection, kSettingDriveRefreshToken);
        if (!token || token->empty()) return std::nullopt;
        return token;
      });
  return stored.value_or(std::nullopt);
}

std::optional<std::string> cached_access_token(AppState& state, std::int64_t now) {
  auto cached = state.access_token.lock();
  // A poisoned lock or an empty cache gives none; when now equals expires_at the token already
  // counts as expired.
  if (!cached || !**cached || now >= (**cached)->expires_at) return std::nullopt;
  return (**cached)->token;
}

// expires_in when it is an integer, within 0 and kLongestAccessTokenSeconds:
// a huge one must not wrap the cache time into the past (nor overflow it), and
// a negative one is a token already expired.
std::optional<std::int64_t> token_lifetime(const nlohmann::json& answer) {
  auto lifetime = answer.find("expires_in");
  if (lifetime == answer.end()) return std::nullopt;
  if (lifetime->is_number_unsigned()) {
    // An unsigned value too large for the signed check is capped before the cast, e.g. 10^20
    // becomes 86400; a fractional number such as 3600.5 fails both integer checks and gives none.
    return static_cast<std::int64_t>(std::min<std::uint64_t>(lifetime->get<std::uint64_t>(), kLongestAccessTokenSeconds));
  }
  if (!lifetime->is_number_integer()) return std::nullopt;
  // Example: -5 becomes 0, 3600 stays 3600, 90000 becomes 86400.
  return std::clamp<std::int64_t>(lifetime->get<std::int64_t>(), 0, kLongestAccessTokenSeconds);
}

}  // namespace

std::optional<std::string> load_refresh_token(AppState& state) {
  if (auto stored = stored_refresh_token(state)) return stored;
  auto pending = state.pending_refresh_token.lock();
  if (!pending) return std::nullopt;
  // The pending slot may itself hold none, which is then returned.
  return **pending;
}

std::expected<nlohmann::json, std::string> request_token(const Platform& platform, const HttpFields& fields) {
  auto client = build_http_client();
  if (!client) return std::unexpected(client.error());
  return read_google_answer(client->post_form(platform.endpoints.google_token + "/token", fields));
}

void parse_token_response(AppState& state, const Clock& clock, const nlohmann::json& answer) {
  std::optional<std::string> token = text_member(answer, "access_token");
  if (!token) return;
  std::optional<std::int64_t> lifetime = token_lifetime(answer);
  if (!lifetime) return;
  auto cached = state.access_token.lock();
  if (!cached) return;
  **cached = AccessToken{*token, clock.now_unix() + *lifetime - kAccessTokenMarginSeconds};
}

std::expected<std::string, std::string> refresh_access_token(CommandContext& context) {
  AppState& state = context.state;
  if (auto cached = cached_access_token(state, context.platform.clock.now_unix())) return *cached;

  // The client is read on every refresh, so a client changed in the settings applies from the next
  // request on.
  const OAuthClient client = load_oauth_client(state);
  const std::optional<std::string> refresh_token = load_refresh_token(state);
  if (!refresh_token) return std::unexpected(std::string(kDriveNotConnectedText));

  HttpFields fields{{"client_id", client.id}, {"refresh_token", *refresh_token}, {"grant_type", "refresh_token"}};
  add_client_secret(fields, client);
  auto answer = request_token(context.platform, fields);
  if (!answer) {
    // The match is on the exact error text that request_token passed on.
    if (answer.error() == kGrantRemovedText) {
      clear_google_tokens(state);
      if (auto drive = state.drive.lock()) (*drive)->access_removed = true;
    }
    return std::unexpected(answer.error());
  }
  parse_token_response(state, context.platform.clock, *answer);
  // An answer with an access_token but no usable expires_in is still returned, though not cached,
  // so the next call asks Google again.
  std::optional<std::string> access_token = text_member(*answer, "access_token");
  if (!access_token) return std::unexpected(std::string(kRefreshFailedText));
  return *access_token;
}

void forget_access_token(AppState& state, const std::string& token) {
  auto cached = state.access_token.lock();
  if (cached && **cached && (**cached)->token == token) (*cached)->reset();
}

void clear_google_tokens(AppState& state) {
  if (auto cached = state.access_token.lock()) (*cached)->reset();
  if (auto pending = state.pending_refresh_token.lock()) (*pending)->reset();
  (void)with_ledger(state, [](LedgerConnection& connection) -> std::expected<void, std::string> {
    auto cleared = set_setting(connection, kSettingDriveRefreshToken, std::nullopt);
    // The account setting is cleared only after the refresh token setting was cleared.
    if (cleared) (void)set_setting(connection, kSettingDriveAccount, std::nullopt);
    return {};
  });
  if (auto drive = state.drive.lock()) (*drive)->account.reset();
}

}  // namespace corvane

#include "backup/google_sign_in.h"

#include <optional>
#include <utility>

#include "backup/drive_backup_record.h"
#include "backup/drive_request.h"
#include "backup/drive_status.h"
#include "backup/google_oauth_client.h"
#include "backup/google_tokens.h"
#include "backup/json_text.h"
#include "backup/oauth_redirect.h"
#include "backup/pkce.h"
#include "ledger/ledger_access.h"
#include "ledger/settings_keys.h"
#include "ledger/settings_store.h"
#include "runtime/runtime.h"

namespace corvane {

namespace {

// In the ledger when it is open and the write succeeds, else in memory until
// the next unlock saves it.
void store_refresh_token(AppState& state, const std::string& token) {
  auto stored = with_ledger(state, [&token](LedgerConnection& connection) -> std::expected<void, std::string> {
    auto written = set_setting(connection, kSettingDriveRefreshToken, token);
    if (!written) return std::unexpected(written.error());
    return {};
  });
  if (stored) return;
  if (auto pending = state.pending_refresh_token.lock()) **pending = token;
}

// A new sign-in starts the automatic backup afresh, and ends any word that
// access was removed.
void clear_backoff(AppState& state) {
  auto drive = state.drive.lock();
  if (!drive) return;
  (*drive)->last_error.reset();
  (*drive)->failures = 0;
  (*drive)->next_attempt = 0;
  (*drive)->access_removed = false;
}

// The account's e-mail address, kept as the Drive state's account and the
// setting gdrive_account; none when Google does not tell it.
std::optional<std::string> remember_account(CommandContext& context) {
  auto about = drive_get_json(context, context.platform.endpoints.drive_api + "/drive/v3/about",
                              {{"fields", "user(emailAddress)"}});
  if (!about || !about->is_object() || !about->contains("user")) return std::nullopt;
  std::optional<std::string> email = text_member((*about)["user"], "emailAddress");
  if (!email) return std::nullopt;
  if (auto drive = context.state.drive.lock()) (*drive)->account = *email;
  (void)with_ledger(context.state, [&email](LedgerConnection& connection) -> std::expected<void, std::string> {
    (void)set_setting(connection, kSettingDriveAccount, *email);
    return {};
  });
  return email;
}

}  // namespace

std::string authorization_url(const Endpoints& endpoints, const std::string& client_id, const std::string& redirect_uri,
                              const std::string& challenge, const std::string& state) {
  return endpoints.google_auth + "/o/oauth2/v2/auth?" +
         form_encode_fields({{"client_id", client_id},
                             {"redirect_uri", redirect_uri},
                             {"response_type", "code"},
                             {"scope", kDriveAppDataScope},
                             {"code_challenge", challenge},
                             {"code_challenge_method", "S256"},
                             {"access_type", "offline"},
                             {"prompt", "consent"},
                             {"state", state}});
}

std::expected<void, std::string> drive_connect(CommandContext& context) {
  AppState& state = context.state;
  Platform& platform = context.platform;
  const OAuthClient first_client = load_oauth_client(state);

  auto listener = LoopbackListener::open();
  if (!listener) return std::unexpected(listener.error());
  // Exactly this text goes to Google twice (consent and exchange); Google
  // compares the two, so nothing may follow the port.
  const std::string redirect_uri = "http://127.0.0.1:" + std::to_string(listener->port());
  const PkceValues pkce = make_pkce_values();

  if (auto opened = platform.opener.open(
          authorization_url(platform.endpoints, first_client.id, redirect_uri, pkce.challenge, pkce.state));
      !opened) {
    return std::unexpected(opened.error());
  }
  auto code = run_blocking([listener = std::move(*listener), &pkce, &platform]() mutable {
    return serve_oauth_redirect(std::move(listener), pkce.state, platform.clock, platform.sleeper);
  });
  if (!code) return std::unexpected(code.error());

  // The settings may have changed while the browser was open.
  const OAuthClient client = load_oauth_client(state);
  HttpFields fields{{"code", *code},
                    {"client_id", client.id},
                    {"redirect_uri", redirect_uri},
                    {"grant_type", "authorization_code"},
                    {"code_verifier", pkce.verifier}};
  add_client_secret(fields, client);
  auto answer = request_token(platform, fields);
  if (!answer) return std::unexpected(answer.error());
  std::optional<std::string> refresh_token = text_member(*answer, "refresh_token");
  if (!refresh_token) return std::unexpected(std::string(kNoRefreshTokenText));

  // The account the ledger's backups went to until now; a disconnect forgets it.
  const std::optional<std::string> previous_account = read_drive_status(state).account;
  parse_token_response(state, platform.clock, *answer);
  store_refresh_token(state, *refresh_token);
  clear_backoff(state);
  // Another account's Drive (or one that cannot be told) holds none of this
  // ledger's backups: its first one is due now, not after the next change.
  const std::optional<std::string> account = remember_account(context);
  if (!account || account != previous_account) forget_drive_backups(state);
  return {};
}

void drive_disconnect(CommandContext& context) {
  if (std::optional<std::string> token = load_refresh_token(context.state)) {
    if (auto client = build_http_client()) {
      (void)client->post_form(context.platform.endpoints.google_revoke + "/revoke", {{"token", *token}});
    }
  }
  clear_google_tokens(context.state);
  if (auto drive = context.state.drive.lock()) (*drive)->access_removed = false;
}

}  // namespace corvane

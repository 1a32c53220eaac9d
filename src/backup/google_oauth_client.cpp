/*
 * Chooses the OAuth client for Google requests: the trimmed client id saved in the ledger settings
 * with its saved secret, or else the built-in pair. add_client_secret adds the secret to a form
 * only when it is non-empty.
 */
#include "backup/google_oauth_client.h"

#include <optional>
#include <string_view>

#include "google_builtin_client.h"
#include "ledger/ledger_access.h"
#include "ledger/settings_keys.h"
#include "ledger/settings_store.h"

namespace corvane {

namespace {

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
  const auto first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

}  // namespace

OAuthClient load_oauth_client(AppState& state) {
  using UsersClient = std::expected<std::optional<OAuthClient>, std::string>;
  auto users = with_ledger(state, [](LedgerConnection& connection) -> UsersClient {
    std::optional<std::string> id = get_setting(connection, kSettingDriveClientId);
    // An id of only white space counts as unset, and " abc " becomes "abc"; the secret is taken
    // untrimmed, or empty when absent.
    if (!id || trimmed(*id).empty()) return std::nullopt;
    return OAuthClient{std::string(trimmed(*id)), get_setting(connection, kSettingDriveClientSecret).value_or("")};
  });
  // A ledger error falls back to the built-in client, just as a missing setting does.
  if (users && *users) return **users;
  return OAuthClient{build::kGoogleClientId, build::kGoogleClientSecret};
}

void add_client_secret(HttpFields& fields, const OAuthClient& client) {
  if (!client.secret.empty()) fields.emplace_back("client_secret", client.secret);
}

}  // namespace corvane

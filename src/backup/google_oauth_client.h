// The OAuth client that the sign-in and every token request name: the
// user's own (the settings gdrive_client_id and gdrive_client_secret) when
// the ledger is open and names one, else the built-in client of this build.
#pragma once

#include <string>

#include "net/http_client.h"
#include "state/app_state.h"

namespace corvane {

struct OAuthClient {
  std::string id;
  std::string secret;  // may be empty: the user's client without a secret
};

// Takes the database lock. A poisoned lock, a locked ledger, or a
// gdrive_client_id that is missing or blank gives the built-in client. The
// user's identifier is trimmed of white space; their secret is used exactly
// as stored, or empty when the setting is missing.
OAuthClient load_oauth_client(AppState& state);

// Appends client_secret, only when the client has one: a user's client
// without a secret must not send an empty one.
void add_client_secret(HttpFields& fields, const OAuthClient& client);

}  // namespace corvane

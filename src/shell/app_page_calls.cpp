/*
 * Decides which "ipc" messages come from the app's own page. It makes a random key, writes that
 * key into the bridge script, and then accepts a message only if it starts with the key and the
 * window's page is inside the app's origin.
 */
#include "shell/app_page_calls.h"

#include <sodium.h>

#include "crypto/hex.h"
#include "crypto/random_bytes.h"

namespace corvane {

bool is_in_origin(std::string_view uri, std::string_view origin) {
  return uri.size() > origin.size() && uri.starts_with(origin) && uri[origin.size()] == '/';
}

std::string new_bridge_key() { return to_hex(random_secret(32).view()); }

std::string script_with_key(std::string_view script, std::string_view key) {
  std::string out(script);
  // The search resumes past the key just inserted, so a key that contained the mark would not be
  // replaced again.
  for (auto at = out.find(kBridgeKeyMark); at != std::string::npos; at = out.find(kBridgeKeyMark, at + key.size())) {
    out.replace(at, kBridgeKeyMark.size(), key);
  }
  return out;
}

std::optional<std::string_view> app_page_call(std::string_view page_uri, std::string_view origin,
                                              std::string_view key, std::string_view message) {
  if (key.empty() || !is_in_origin(page_uri, origin) || message.size() < key.size()) return std::nullopt;
  if (sodium_memcmp(message.data(), key.data(), key.size()) != 0) return std::nullopt;
  return message.substr(key.size());
}

}  // namespace corvane

// Manifest: the record at the head of every backup archive, manifest.json.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

struct Manifest {
  std::string app_version;
  std::int64_t schema = 0;  // PRAGMA user_version of the ledger
  std::string created_at;   // RFC 3339, UTC, +00:00
  std::string computer;
  std::int64_t members = 0;
  std::int64_t transactions = 0;
  std::int64_t holdings = 0;  // assets plus distinct instruments with transactions
  friend bool operator==(const Manifest&, const Manifest&) = default;
};

// Pretty-printed with a two-space indent, keys in the order above, no
// newline after the closing brace.
std::string serialize_manifest(const Manifest& manifest);

// An object with all seven keys (any order, other keys passed over, no key
// twice) or an array of the seven values in order. None when it does not
// read: a bad manifest only means the archive has none.
std::optional<Manifest> parse_manifest(std::string_view text);

}  // namespace corvane

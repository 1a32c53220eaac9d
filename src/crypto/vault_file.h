// The vault file corvane.json: the record Meta that holds the ledger key
// sealed twice, under the password and under the recovery key.
//
// Written form: pretty-printed JSON, members in the order of Meta, two spaces
// of indent per level, no newline after the closing brace. Read form: an
// object (members in any order, unknown members ignored, every member
// required, no key given twice) or an array of the seven members in order;
// `kdf` likewise as an object or an array of three numbers.
//
// Thread rules: no state and no lock; two writers at once would share the
// temporary file, so callers write one at a time.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

#include "crypto/kdf.h"

namespace corvane {

inline constexpr std::uint32_t kVaultFormatVersion = 1;

struct Meta {
  std::uint32_t version = kVaultFormatVersion;  // any value is accepted on reading
  KdfParams kdf;
  std::string pw_salt;     // hex, 16 bytes
  std::string pw_wrapped;  // hex, the ledger key sealed under the password
  std::string rc_salt;     // hex, 16 bytes
  std::string rc_wrapped;  // hex, the ledger key sealed under the recovery key
  std::string created_at;  // RFC 3339, UTC, +00:00
  friend bool operator==(const Meta&, const Meta&) = default;
};

// The exact bytes of the written file.
[[nodiscard]] std::string serialize_meta(const Meta& meta);

// Parses the text of a vault file (also the copy inside a backup archive).
// Errors: the JSON reader's text (naming line and column) for bad syntax,
// "duplicate key `<key>`", "missing member `<key>`",
// "expected <n> elements, found <m>", "`<key>` must be ..." for a wrong type.
[[nodiscard]] std::expected<Meta, std::string> parse_meta(std::string_view text);

// Reads corvane.json in `data_dir`. A file that is missing, unreadable or not
// UTF-8 answers "No ledger found"; otherwise parse_meta's errors.
[[nodiscard]] std::expected<Meta, std::string> read_meta(const std::filesystem::path& data_dir);

// Writes corvane.json.tmp (mode 0600), flushes it to disk and renames it over
// corvane.json. Answers the operating system's error text; on any failure the
// previous corvane.json is untouched (a failed rename leaves the .tmp file).
[[nodiscard]] std::expected<void, std::string> write_meta(const std::filesystem::path& data_dir, const Meta& meta);

}  // namespace corvane

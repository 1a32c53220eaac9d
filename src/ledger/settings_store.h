// Native access to the ledger's settings and to the backup counter.
//
// get_setting and set_setting take a connection the caller already holds
// under the AppState.db lock (or one not yet published); they take no lock.
// read_backup_state takes the lock itself.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "ledger/ledger_connection.h"
#include "state/app_state.h"

namespace corvane {

// The value of `key`; none for a missing row, a NULL or non-text value, or
// any database error.
[[nodiscard]] std::optional<std::string> get_setting(LedgerConnection& connection, std::string_view key);

// Inserts or replaces `key`; no value writes NULL (which every reader treats
// as missing). Answers the number of changed rows, or the database's text.
[[nodiscard]] std::expected<std::uint64_t, std::string> set_setting(LedgerConnection& connection,
                                                                   std::string_view key,
                                                                   std::optional<std::string_view> value);

// The one row of backup_state. Changes are pending while seq > backed_up_seq.
struct BackupState {
  std::int64_t seq = 0;
  std::int64_t backed_up_seq = 0;
  std::optional<std::int64_t> changed_at;  // Unix seconds of the last counted change
  [[nodiscard]] bool pending() const { return seq > backed_up_seq; }
  friend bool operator==(const BackupState&, const BackupState&) = default;
};

// Errors: "state poisoned", "locked", "Query returned no rows" when the row
// is missing, "Invalid column type" when a value is not an integer, or the
// database's text.
[[nodiscard]] std::expected<BackupState, std::string> read_backup_state(AppState& state);

}  // namespace corvane

/*
 * Reads and writes single rows of the ledger's settings table and reads the one-row backup
 * counter. get_setting and set_setting work on a connection the caller supplies and bind their
 * text through bind_text. read_backup_state runs its query inside with_ledger on the application
 * state. Each function prepares its statement, binds, steps once and turns the row or the
 * connection's error text into its answer.
 */
#include "ledger/settings_store.h"

#include "ledger/ledger_access.h"

namespace corvane {

namespace {
void bind_text(sqlite3_stmt* statement, int position, std::string_view text) {
  // A null pointer would bind NULL, not the empty text.
  const char* bytes = text.empty() ? "" : text.data();
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view need not outlive this call.
  sqlite3_bind_text64(statement, position, bytes, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}
}  // namespace

std::optional<std::string> get_setting(LedgerConnection& connection, std::string_view key) {
  auto statement = connection.prepare("SELECT value FROM settings WHERE key = ?1");
  if (!statement) return std::nullopt;
  sqlite3_stmt* raw = statement->get();
  bind_text(raw, 1, key);
  // A value that is not text (NULL, a number, a blob) answers none, just like a missing key or a
  // failed step.
  if (sqlite3_step(raw) != SQLITE_ROW || sqlite3_column_type(raw, 0) != SQLITE_TEXT) return std::nullopt;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
  // The length comes from sqlite3_column_bytes, called after sqlite3_column_text, so embedded NUL
  // bytes are kept in the answer.
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(raw, 0)));
}

std::expected<std::uint64_t, std::string> set_setting(LedgerConnection& connection, std::string_view key,
                                                     std::optional<std::string_view> value) {
  auto statement = connection.prepare(
      "INSERT INTO settings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  if (!statement) return std::unexpected(statement.error());
  sqlite3_stmt* raw = statement->get();
  bind_text(raw, 1, key);
  if (value) {
    bind_text(raw, 2, *value);
  } else {
    sqlite3_bind_null(raw, 2);
  }
  if (sqlite3_step(raw) != SQLITE_DONE) return std::unexpected(connection.error_text());
  // The row inserted or updated counts as one change; changes made by triggers are not included in
  // this count.
  return static_cast<std::uint64_t>(sqlite3_changes64(connection.handle()));
}

std::expected<BackupState, std::string> read_backup_state(AppState& state) {
  return with_ledger(state, [](LedgerConnection& connection) -> std::expected<BackupState, std::string> {
    auto statement = connection.prepare("SELECT seq, backed_up_seq, changed_at FROM backup_state WHERE id = 1");
    if (!statement) return std::unexpected(statement.error());
    sqlite3_stmt* raw = statement->get();
    int stepped = sqlite3_step(raw);
    // A missing row gets its own text, apart from a database failure.
    if (stepped == SQLITE_DONE) return std::unexpected(std::string("Query returned no rows"));
    if (stepped != SQLITE_ROW) return std::unexpected(connection.error_text());
    const int changed_at_type = sqlite3_column_type(raw, 2);
    // changed_at may be NULL when no change has been counted, but seq and backed_up_seq must be
    // integers: a REAL or TEXT value fails instead of being converted.
    if (sqlite3_column_type(raw, 0) != SQLITE_INTEGER || sqlite3_column_type(raw, 1) != SQLITE_INTEGER ||
        (changed_at_type != SQLITE_INTEGER && changed_at_type != SQLITE_NULL)) {
      return std::unexpected(std::string("Invalid column type"));
    }
    BackupState backup;
    backup.seq = sqlite3_column_int64(raw, 0);
    backup.backed_up_seq = sqlite3_column_int64(raw, 1);
    if (changed_at_type == SQLITE_INTEGER) backup.changed_at = sqlite3_column_int64(raw, 2);
    return backup;
  });
}

}  // namespace corvane

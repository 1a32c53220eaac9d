/*
 * Brings a ledger's schema forward by running each embedded script whose number is above the
 * database's user_version. migrate_schema reads that version through read_schema_version and turns
 * foreign keys off. It then hands each pending script, in order, to apply_script, which puts the
 * script and its new user_version in one transaction and rolls back on any failure. The loop stops
 * at the first failure, and foreign keys are switched back on whatever the outcome.
 */
#include "ledger/schema_migration.h"

#include "migration_scripts.h"

namespace corvane {

namespace {

// sqlite3_get_autocommit answers 0 while a transaction is still open, so ROLLBACK is sent only
// then; its own failure is dropped because the caller already carries an error.
void roll_back_if_open(LedgerConnection& connection) {
  if (sqlite3_get_autocommit(connection.handle()) == 0) (void)connection.execute_batch("ROLLBACK");
}

std::expected<void, std::string> apply_script(LedgerConnection& connection, std::size_t number,
                                              std::string_view script) {
  if (auto begun = connection.execute_batch("BEGIN DEFERRED"); !begun) return begun;
  if (auto ran = connection.execute_batch(std::string(script)); !ran) {
    roll_back_if_open(connection);
    return std::unexpected("migration " + std::to_string(number) + ": " + ran.error());
  }
  // The stamp is written inside the same transaction, so a script can never be committed with the
  // older version still recorded and then run a second time.
  if (auto stamped = connection.execute_batch("PRAGMA user_version = " + std::to_string(number)); !stamped) {
    roll_back_if_open(connection);
    return stamped;
  }
  if (auto committed = connection.execute_batch("COMMIT"); !committed) {
    roll_back_if_open(connection);
    return committed;
  }
  return {};
}

}  // namespace

std::span<const std::string_view> migration_scripts() { return generated::kMigrationScripts; }

std::int64_t current_schema_version() { return static_cast<std::int64_t>(generated::kMigrationScripts.size()); }

std::expected<std::int64_t, std::string> read_schema_version(LedgerConnection& connection) {
  auto statement = connection.prepare("PRAGMA user_version");
  if (!statement) return std::unexpected(statement.error());
  if (sqlite3_step(statement->get()) != SQLITE_ROW) return std::unexpected(connection.error_text());
  return sqlite3_column_int64(statement->get(), 0);
}

std::expected<void, std::string> migrate_schema(LedgerConnection& connection) {
  auto version = read_schema_version(connection);
  if (!version) return std::unexpected(version.error());
  const auto scripts = migration_scripts();
  // With 9 scripts, for example, a ledger at version 9 or 12 returns here without touching the
  // foreign-key setting.
  if (*version >= static_cast<std::int64_t>(scripts.size())) return {};
  // A script that builds a table again drops the old one; with foreign keys
  // on, that drop would first delete every row that refers to it, cascading.
  // The pragma is ignored inside a transaction, so it is set around them.
  if (auto off = connection.execute_batch("PRAGMA foreign_keys = OFF"); !off) return off;
  std::expected<void, std::string> result;
  // With version 3 and 9 scripts, numbers 1 to 3 are skipped and 4 to 9 run in order; a failure
  // makes result false and ends the loop, so no later script runs.
  for (std::size_t number = 1; number <= scripts.size() && result; ++number) {
    if (static_cast<std::int64_t>(number) > *version) result = apply_script(connection, number, scripts[number - 1]);
  }
  // A failure to switch foreign keys back on is reported only when every script succeeded;
  // otherwise the script's error is the answer.
  if (auto on = connection.execute_batch("PRAGMA foreign_keys = ON"); !on && result) return on;
  return result;
}

}  // namespace corvane

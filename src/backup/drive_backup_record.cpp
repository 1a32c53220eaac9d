/*
 * Records a Drive backup through two separate with_ledger calls: one sets the timestamp setting,
 * the other sets backed_up_seq in backup_state's row with id 1. forget_drive_backups resets both,
 * and also last_ok in AppState.drive.
 */
#include "backup/drive_backup_record.h"

#include "ledger/ledger_access.h"
#include "ledger/settings_keys.h"
#include "ledger/settings_store.h"
#include "util/rfc3339_time.h"

namespace corvane {

std::expected<void, std::string> record_drive_backup(AppState& state, const Clock& clock, std::int64_t seq) {
  (void)with_ledger(state, [&clock](LedgerConnection& connection) -> std::expected<void, std::string> {
    (void)set_setting(connection, kSettingLastDriveBackupAt, rfc3339_utc(clock.now()));
    return {};
  });
  return with_ledger(state, [seq](LedgerConnection& connection) -> std::expected<void, std::string> {
    // max keeps the higher value: with backed_up_seq 50 and seq 42 from a slower run, it stays 50.
    auto statement = connection.prepare("UPDATE backup_state SET backed_up_seq = max(backed_up_seq, ?1) WHERE id = 1");
    if (!statement) return std::unexpected(statement.error());
    sqlite3_bind_int64(statement->get(), 1, seq);
    if (sqlite3_step(statement->get()) != SQLITE_DONE) return std::unexpected(connection.error_text());
    return {};
  });
}

void forget_drive_backups(AppState& state) {
  // Memory is cleared first, under the Drive lock, so it is forgotten even when the ledger call
  // below fails.
  if (auto drive = state.drive.lock()) (*drive)->last_ok.reset();
  (void)with_ledger(state, [](LedgerConnection& connection) -> std::expected<void, std::string> {
    (void)set_setting(connection, kSettingLastDriveBackupAt, std::nullopt);
    return connection.execute_batch("UPDATE backup_state SET backed_up_seq = 0 WHERE id = 1");
  });
}

}  // namespace corvane

/*
 * Builds the Drive status from three sources: the live Drive fields in memory, the ledger
 * settings, and whether a refresh token exists. to_json then lays the status out in insertion
 * order.
 */
#include "backup/drive_status.h"

#include "backup/google_tokens.h"
#include "backup/json_text.h"
#include "ledger/ledger_access.h"
#include "ledger/settings_keys.h"
#include "ledger/settings_store.h"

namespace corvane {

namespace {

struct StatusSettings {
  std::optional<std::string> auto_backup;
  std::optional<std::string> account;
  std::optional<std::string> last_drive_backup_at;
};

StatusSettings read_status_settings(AppState& state) {
  // Any ledger failure, a locked ledger included, becomes an all-empty StatusSettings through
  // value_or.
  auto read = with_ledger(state, [](LedgerConnection& connection) -> std::expected<StatusSettings, std::string> {
    return StatusSettings{get_setting(connection, kSettingDriveAuto), get_setting(connection, kSettingDriveAccount),
                          get_setting(connection, kSettingLastDriveBackupAt)};
  });
  return read.value_or(StatusSettings{});
}

}  // namespace

nlohmann::ordered_json to_json(const DriveStatus& status) {
  nlohmann::ordered_json json;
  json["connected"] = status.connected;
  json["built_in"] = status.built_in;
  json["account"] = text_or_null(status.account);
  json["auto"] = status.auto_backup;
  json["busy"] = status.busy;
  json["last_ok_at"] = text_or_null(status.last_ok_at);
  json["last_error"] = text_or_null(status.last_error);
  json["pending"] = status.pending;
  json["access_removed"] = status.access_removed;
  return json;
}

DriveStatus read_drive_status(AppState& state) {
  DriveStatus status;
  // The Drive guard lives only inside this if, so the Drive lock is released before the ledger is
  // opened below.
  if (auto drive = state.drive.lock()) {
    status.account = (*drive)->account;
    status.busy = (*drive)->busy;
    status.last_error = (*drive)->last_error;
    status.access_removed = (*drive)->access_removed;
  }
  const StatusSettings settings = read_status_settings(state);
  // The in-memory account wins; the stored one fills in only when memory has none.
  if (!status.account) status.account = settings.account;
  // An absent setting is also unequal to "0", so a ledger that could not be read leaves auto
  // backup on.
  status.auto_backup = settings.auto_backup != "0";
  status.last_ok_at = settings.last_drive_backup_at;
  auto backup = read_backup_state(state);
  status.pending = backup && backup->pending();
  status.connected = load_refresh_token(state).has_value();
  return status;
}

}  // namespace corvane

// The keys of the ledger's settings table that the native side reads or
// writes, and the bookkeeping keys the change-counting triggers ignore.
#pragma once

#include <array>
#include <string_view>

namespace corvane {

// Drive connection (written by the sign-in and disconnect, read by the Drive
// code and the lock).
inline constexpr std::string_view kSettingDriveRefreshToken = "gdrive_refresh_token";
inline constexpr std::string_view kSettingDriveAccount = "gdrive_account";
inline constexpr std::string_view kSettingDriveAuto = "gdrive_auto";  // only "0" turns it off
inline constexpr std::string_view kSettingDriveClientId = "gdrive_client_id";
inline constexpr std::string_view kSettingDriveClientSecret = "gdrive_client_secret";

// RFC 3339 times of the last backups (rfc3339_time.h gives the form).
inline constexpr std::string_view kSettingLastBackupAt = "last_backup_at";
inline constexpr std::string_view kSettingLastDriveBackupAt = "last_drive_backup_at";

// Settings that are the program's own bookkeeping: writing them never makes
// the ledger pending for the automatic backup. The triggers of
// migrations/009_backup_state.sql spell out this same list; the schema test
// holds the two together.
inline constexpr std::array<std::string_view, 13> kSettingsIgnoredByBackup = {
    "prices_updated_at",   "prices_refresh_failed", "history_updated_at",   "history_incomplete",
    "gold_usd_oz",         "gold_usd_oz_prev",      "gold_date",            "amfi_synced_at",
    "dividends_synced_at", "nse_lists_checked_at",  kSettingLastBackupAt,   kSettingLastDriveBackupAt,
    "market_indicators",
};

// SQLite LIKE patterns ("_" any one character, "%" any run, ASCII letters
// without regard to case) of key families the triggers ignore as well: the
// Drive keys, and the price refresh's per-instrument notes.
inline constexpr std::array<std::string_view, 4> kSettingPatternsIgnoredByBackup = {
    "gdrive_%",
    "drive_%",
    "quote_scale_%",
    "currency_warned_%",
};

}  // namespace corvane

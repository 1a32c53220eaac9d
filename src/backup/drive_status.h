// The Drive status the page shows in its sidebar and settings.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "state/app_state.h"

namespace corvane {

struct DriveStatus {
  bool connected = false;  // a refresh token is found
  bool built_in = true;    // always: the page offers no other client choice here
  std::optional<std::string> account;
  bool auto_backup = true;  // false only when gdrive_auto is exactly "0"
  bool busy = false;
  std::optional<std::string> last_ok_at;  // the setting last_drive_backup_at
  std::optional<std::string> last_error;
  bool pending = false;  // changes not yet in Drive; false when they cannot be read
  bool access_removed = false;  // Google removed the grant; until a sign-in or a disconnect
  friend bool operator==(const DriveStatus&, const DriveStatus&) = default;
};

// Keys in this order: connected, built_in, account, auto, busy, last_ok_at,
// last_error, pending, access_removed.
nlohmann::ordered_json to_json(const DriveStatus& status);

// Takes the Drive lock, then the database lock, one after the other. A
// poisoned lock or a locked ledger leaves the values it would give at their
// defaults (the account then comes from memory alone). Never fails.
DriveStatus read_drive_status(AppState& state);

}  // namespace corvane

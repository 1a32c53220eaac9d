// Recording that an uploaded archive is safe in Drive.
#pragma once

#include <cstdint>
#include <expected>
#include <string>

#include "runtime/platform.h"
#include "state/app_state.h"

namespace corvane {

// Stores now as last_drive_backup_at (failures passed over), then raises
// backed_up_seq to `seq`, the change count the archive was made at, never
// lowering it: changes made during the upload stay pending. Neither write
// counts as a change. Errors of the second write: "state poisoned",
// "locked", or the database's text.
[[nodiscard]] std::expected<void, std::string> record_drive_backup(AppState& state, const Clock& clock,
                                                                   std::int64_t seq);

// Forgets what record_drive_backup recorded, and the last success kept in
// memory: they tell of the Drive the backups went to, and another account's
// Drive holds none of them. The ledger's changes are pending again, so the
// automatic backup makes the first backup there. With the ledger locked only
// the memory is forgotten; write failures are passed over.
void forget_drive_backups(AppState& state);

}  // namespace corvane

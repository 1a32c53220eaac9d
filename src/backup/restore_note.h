// The note a restore leaves beside the ledger it brings in, until that ledger
// first opens: which set-aside folder holds the ledger the restore replaced,
// and when the backup was made.
//
// A restore cannot prove the ledger it brings in without the password, so the
// first unlock does: a ledger that does not open with the key its own vault
// file unseals is set aside again and the replaced one is put back, so that
// no restore leaves a ledger that will not open and no way back. The note is
// one of the ledger's items (set_aside_moves), so it always travels with the
// ledger it describes: a start over or a second restore takes it along.
#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>

#include "crypto/secret_bytes.h"
#include "runtime/platform.h"
#include "state/app_state.h"

namespace corvane {

inline constexpr const char* kRestoreNoteName = ".restored-backup";

inline constexpr const char* kBackupUnreadablePutBackText =
    "That backup could not be read, so the ledger it replaced has been put back. Unlock it with its own password.";
inline constexpr const char* kBackupUnreadableSetAsideText =
    "That backup could not be read, so it has been set aside. Start a new ledger or restore another backup.";

struct RestoreNote {
  // The set-aside folder holding the replaced ledger, relative to the data
  // folder; none when the restore replaced no ledger.
  std::optional<std::filesystem::path> replaced;
  // The backup's created_at from its manifest; none when it had none.
  std::optional<std::string> backup_made;
};

// Writes `note` as a private, flushed file named kRestoreNoteName in
// `folder`. Errors: the system's text.
[[nodiscard]] std::expected<void, std::string> write_restore_note(const std::filesystem::path& folder,
                                                                  const RestoreNote& note);

// Call with `key` unsealed by the data folder's vault file, before the ledger
// opens with it. Without a note, nothing. With one, the ledger must open with
// `key` and pass SQLite's quick check; when it does not, the restored ledger
// (note included) is set aside into backups/unreadable-backup-<time> and the
// ledger the note names is moved back, as one step (set_aside_ledger), and
// the answer is kBackupUnreadablePutBackText, or kBackupUnreadableSetAsideText
// when there was none to put back. Errors of that step: a sentence saying
// the backup could not be read, with the system's text; every item is then
// where it was.
[[nodiscard]] std::expected<void, std::string> check_restored_ledger(AppState& state, const Clock& clock,
                                                                     const SecretBytes& key);

// Call once the ledger has opened. With a note: the backup's date becomes
// the setting last_backup_at unless the ledger holds a later one, and the
// note is removed. A failure leaves the note for the next unlock.
void settle_restored_ledger(AppState& state);

}  // namespace corvane

// The backup archive: one zip file holding a complete copy of the open
// ledger, in this order and with no folder entries:
//   manifest.json, corvane.json, corvane.db, docs/<blob>.bin ...
// Every entry is deflated at level 6, dated 1980-01-01 00:00:00 and marked
// as a Unix file with mode 644. The archive adds no encryption: all but the
// manifest is already encrypted at rest.
#pragma once

#include <atomic>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>

#include "backup/manifest.h"
#include "runtime/command.h"
#include "runtime/platform.h"
#include "state/app_state.h"

namespace corvane {

struct BackupInfo {
  Manifest manifest;
  std::uint64_t size = 0;  // bytes of the finished archive; 0 when unreadable
  std::int64_t seq = 0;    // backup_state.seq read while the archive was made
};

// Writes the archive to `<dest>.part` and renames it to `dest` once complete
// and flushed, so `dest` is never a partial archive; the part files an
// earlier, killed run left for `dest` are removed first. Holds the database
// lock from the first read to the closed archive, so no write lands half-way.
// Setting `*cancel` stops the writing within a moment (kCancelledBackup).
// Errors: "state poisoned", "locked" (nothing written); otherwise the failing
// operation's own text, with the part file removed and `dest` untouched.
// When `record_local` is set, also records the time as last_backup_at
// (a failure of that alone is ignored). Call only on a blocking thread.
[[nodiscard]] std::expected<BackupInfo, std::string> make_backup_archive(AppState& state, const Clock& clock,
                                                                       const std::filesystem::path& dest,
                                                                       bool record_local,
                                                                       const std::atomic<bool>* cancel = nullptr);

inline constexpr const char* kCancelledBackup = "The backup was stopped before it was finished.";

// Stores now as the setting last_backup_at. Errors: "state poisoned", "locked".
[[nodiscard]] std::expected<void, std::string> record_local_backup(AppState& state, const Clock& clock);

// backup_local {dest} -> the archive's size in bytes. While it writes, it
// counts in file_backups_saving(), so that quitting can ask first, and
// quitting stops it (kCancelledBackup) rather than end the process half-way.
Answer backup_local(CommandContext& context, std::string dest);

// How many backup_local runs of this process are writing their archive now.
// Counted for the process, which has one ledger, rather than per AppState.
[[nodiscard]] int file_backups_saving();

}  // namespace corvane

// A Drive backup run: the archive, its upload, and the bookkeeping in
// AppState.drive that the status and the automatic backup read.
//
// Runs started by the user, by the automatic backup and by locking exclude
// one another only through DriveState.busy, tested and set in one step
// under the Drive lock.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <expected>
#include <string>

#include "runtime/command.h"

namespace corvane {

inline constexpr const char* kBackupRunningText = "A backup is already running";

// Seconds before the next automatic attempt after the n-th consecutive
// failure (n >= 1): 120, 300, 900, then 3600 for every later one.
std::int64_t backoff_seconds(std::uint32_t failures);

// "corvane-backup-<local time as %Y%m%d-%H%M%S>.zip", in the computer's
// time zone.
std::string backup_file_name(std::chrono::system_clock::time_point now);

// One run's link to whoever may abandon it (the last backup before locking,
// which waits only so long). Once abandoned, the run releases nothing and
// records nothing: the abandoner has released its busy mark, and a later
// run may be busy by then.
struct DriveRunTicket {
  std::atomic<bool> cancelled{false};  // read by every transfer of the run
  bool holds_busy = false;             // guarded by AppState.drive's lock
  bool settled = false;                // guarded by AppState.drive's lock
};

// Marks the run abandoned, stops its transfers, and releases its busy mark
// unless it already settled its own bookkeeping.
void abandon_drive_run(AppState& state, DriveRunTicket& ticket);

// Holds itself in AppState.background for the whole run (once quitting has
// begun it answers kRunAbandonedText at once; quitting cancels it like an
// abandoner, and it still deletes its staging file). Sets busy (errors:
// "state poisoned", kBackupRunningText), makes and
// uploads the archive through backups/staging/<file name>, deletes the
// staging file, then clears busy and records the outcome: a success clears
// the error, the failure count and the next attempt and sets last_ok; a
// failure counts up, keeps its text as last_error and moves next_attempt on
// by backoff_seconds. Answers the file name or the run's error text.
[[nodiscard]] std::expected<std::string, std::string> run_drive_backup(CommandContext& context, DriveRunTicket& ticket);
[[nodiscard]] std::expected<std::string, std::string> run_drive_backup(CommandContext& context);

}  // namespace corvane

// The automatic backup: one long-lived task that wakes every 60 seconds and
// runs a Drive backup when one is due. It lives until the app quits.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "ledger/settings_store.h"
#include "runtime/command.h"

namespace corvane {

inline constexpr std::chrono::seconds kAutoBackupPassInterval{60};
inline constexpr std::int64_t kChangeSettleSeconds = 120;  // a change this old is complete
inline constexpr std::int64_t kDriveBackupSpacingSeconds = 600;

// What a pass looks at.
struct AutoBackupConditions {
  bool connected = false;
  bool auto_backup = true;
  bool busy = false;
  BackupState backup;
  std::optional<std::int64_t> last_success;  // Unix seconds
  std::int64_t next_attempt = 0;             // Unix seconds; 0 = none
};

// Due when Drive is connected, automatic backup is on, no run is busy,
// changes are pending, the last change is at least 120 s old (or has no
// time), the last success at least 600 s old (or unknown), and the wait
// after a failure has run out.
bool auto_backup_due(const AutoBackupConditions& conditions, std::int64_t now);

// One pass: skipped while a restore swaps files or the change counter cannot
// be read (a locked ledger); otherwise a due run is run and waited for, its
// outcome left to the run's own bookkeeping.
void run_auto_backup_pass(CommandContext& context);

// Sleeps 60 s through the platform's sleeper (on the blocking pool), runs a
// pass, and again, until the app quits. The first pass comes 60 s after the
// start. Each pass is held in AppState.background; a sleep that ends once
// quitting has begun ends the loop without a pass.
void run_auto_backup_loop(AppState& state, Platform platform);

// Starts run_auto_backup_loop as a detached task. The task keeps its own
// copy of `platform`; until its first sleep ends it touches nothing but the
// sleeper, so a sleeper that never returns keeps it away from everything
// else (tests that set up an App without driving the loop rely on that).
void start_auto_backup_loop(AppState& state, const Platform& platform);

}  // namespace corvane

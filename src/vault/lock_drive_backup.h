// The last Drive backup before the ledger locks.
#pragma once

#include <chrono>
#include <future>

#include "runtime/command.h"

namespace corvane {

inline constexpr std::chrono::seconds kLockBackupWait{20};

// Changes are pending, automatic backup is on and Drive is connected.
// Anything that cannot be read (a locked ledger) counts as "no".
bool drive_backup_due_before_lock(AppState& state);

// Starts a Drive backup run and a 20-second sleep (through the platform's
// sleeper, on the blocking pool) and returns when the first of them ends.
// When the sleep wins, the run is abandoned where it stands: its busy mark
// is released at once, its transfers stop, and it records nothing more. The
// run's outcome is never looked at. Answers a future that is ready once the
// run itself has ended, which an abandoned run reaches later (tests wait
// for it; locking does not).
std::shared_future<void> race_drive_backup(CommandContext& context);

// race_drive_backup when drive_backup_due_before_lock, else nothing.
void drive_backup_before_lock(CommandContext& context);

}  // namespace corvane

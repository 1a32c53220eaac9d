/*
 * Decides once a minute whether an automatic Drive backup is due, and runs it.
 * run_auto_backup_loop sleeps, takes a hold on AppState.background, then calls
 * run_auto_backup_pass. The pass gathers the change counter, the Drive status and the remembered
 * run state into AutoBackupConditions and asks auto_backup_due. The pass never writes run state
 * itself.
 */
#include "backup/auto_backup_loop.h"

#include "backup/blocking_sleep.h"
#include "backup/drive_backup_run.h"
#include "backup/drive_status.h"
#include "backup/rfc3339_reading.h"
#include "runtime/runtime.h"

namespace corvane {

namespace {

struct MemoryOfRuns {
  bool busy = false;
  std::optional<std::int64_t> last_ok;
  std::int64_t next_attempt = 0;
};

// When the Drive lock cannot be taken, this gives the defaults: not busy, no known success, no
// wait.
MemoryOfRuns remembered_runs(AppState& state) {
  auto drive = state.drive.lock();
  if (!drive) return {};
  return {(*drive)->busy, (*drive)->last_ok, (*drive)->next_attempt};
}

}  // namespace

bool auto_backup_due(const AutoBackupConditions& c, std::int64_t now) {
  return c.connected && c.auto_backup && !c.busy && c.backup.pending() &&
         (!c.backup.changed_at || now - *c.backup.changed_at >= kChangeSettleSeconds) &&
         (!c.last_success || now - *c.last_success >= kDriveBackupSpacingSeconds) && now >= c.next_attempt;
}

void run_auto_backup_pass(CommandContext& context) {
  AppState& state = context.state;
  if (state.restoring.load()) return;
  auto backup = read_backup_state(state);
  if (!backup) return;
  const DriveStatus status = read_drive_status(state);
  const MemoryOfRuns runs = remembered_runs(state);

  AutoBackupConditions conditions{status.connected, status.auto_backup, runs.busy,
                                  *backup,          runs.last_ok,       runs.next_attempt};
  // The in-memory success time wins; the stored RFC 3339 time is read only when memory has none,
  // as after a restart.
  if (!conditions.last_success && status.last_ok_at) conditions.last_success = read_rfc3339_unix(*status.last_ok_at);
  if (auto_backup_due(conditions, context.platform.clock.now_unix())) (void)run_drive_backup(context);
}

void run_auto_backup_loop(AppState& state, Platform platform) {
  CommandContext context{state, platform};
  for (;;) {
    sleep_on_blocking_pool(platform.sleeper, kAutoBackupPassInterval);
    auto pass = state.background.hold(nullptr);
    if (!pass) return;
    run_auto_backup_pass(context);
  }
}

void start_auto_backup_loop(AppState& state, const Platform& platform) {
  (void)spawn_task([&state, platform] { run_auto_backup_loop(state, platform); });
}

}  // namespace corvane

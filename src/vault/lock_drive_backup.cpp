#include "vault/lock_drive_backup.h"

#include <condition_variable>
#include <memory>
#include <mutex>

#include "backup/blocking_sleep.h"
#include "backup/drive_backup_run.h"
#include "backup/drive_status.h"
#include "backup/google_tokens.h"
#include "ledger/settings_store.h"
#include "runtime/runtime.h"

namespace corvane {

namespace {

// Shared by the waiting lock and the two tasks racing for it; the tasks may
// outlive the wait.
struct Race {
  std::mutex mutex;
  std::condition_variable finished;
  bool run_ended = false;   // guarded by mutex
  bool wait_ended = false;  // guarded by mutex
  DriveRunTicket ticket;
  std::promise<void> run_done;

  void mark_ended(bool& flag) {
    std::lock_guard lock(mutex);
    flag = true;
    finished.notify_all();
  }
};

}  // namespace

bool drive_backup_due_before_lock(AppState& state) {
  auto backup = read_backup_state(state);
  if (!backup || !backup->pending()) return false;
  if (!read_drive_status(state).auto_backup) return false;
  return load_refresh_token(state).has_value();
}

std::shared_future<void> race_drive_backup(CommandContext& context) {
  auto race = std::make_shared<Race>();
  std::shared_future<void> run_done = race->run_done.get_future().share();
  CommandContext run_context = context;
  const bool run_started = spawn_task([race, run_context]() mutable {
    (void)run_drive_backup(run_context, race->ticket);
    race->mark_ended(race->run_ended);
    race->run_done.set_value();
  });
  if (!run_started) {
    race->run_done.set_value();
    return run_done;
  }
  Sleeper& sleeper = context.platform.sleeper;
  const bool wait_started = spawn_task([race, &sleeper] {
    sleep_on_blocking_pool(sleeper, kLockBackupWait);
    race->mark_ended(race->wait_ended);
  });

  std::unique_lock lock(race->mutex);
  // Without a timer the lock cannot promise its limit; it goes ahead at once.
  if (wait_started) race->finished.wait(lock, [&race] { return race->run_ended || race->wait_ended; });
  const bool abandoned = !race->run_ended;
  lock.unlock();
  if (abandoned) abandon_drive_run(context.state, race->ticket);
  return run_done;
}

void drive_backup_before_lock(CommandContext& context) {
  if (drive_backup_due_before_lock(context.state)) (void)race_drive_backup(context);
}

}  // namespace corvane

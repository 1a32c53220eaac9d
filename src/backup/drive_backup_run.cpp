/*
 * Runs one Drive backup in a fixed order: take the background hold, claim DriveState.busy, upload
 * through a staging file, delete that file, then settle the bookkeeping. The DriveRunTicket links
 * the run to abandon_drive_run. Whichever of settle and abandon_drive_run first sets
 * ticket.settled under the Drive lock is the only one to touch busy, so a late run never clears a
 * mark that another run took after it.
 */
#include "backup/drive_backup_run.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "backup/drive_upload.h"
#include "runtime/data_folder.h"

namespace corvane {

namespace {

// Indexed by the failure count minus one; counts past the end reuse the last entry.
constexpr std::array<std::int64_t, 4> kBackoffSeconds = {120, 300, 900, 3600};

// Step 1: busy is tested and set in one go.
std::expected<void, std::string> take_busy(AppState& state, DriveRunTicket& ticket) {
  auto drive = state.drive.lock();
  if (!drive) return std::unexpected(drive.error());
  if (ticket.cancelled.load()) return std::unexpected(std::string(kRunAbandonedText));
  if ((*drive)->busy) return std::unexpected(std::string(kBackupRunningText));
  (*drive)->busy = true;
  ticket.holds_busy = true;
  return {};
}

void settle(AppState& state, DriveRunTicket& ticket, const std::expected<std::string, std::string>& outcome,
            std::int64_t now) {
  auto drive = state.drive.lock();
  // A lock that cannot be taken, or a run already abandoned, leaves busy and the failure record
  // untouched.
  if (!drive || ticket.settled) return;
  ticket.settled = true;
  DriveState& record = **drive;
  record.busy = false;
  if (outcome) {
    record.last_ok = now;
    record.last_error.reset();
    record.failures = 0;
    record.next_attempt = 0;
  } else {
    record.failures += 1;
    record.last_error = outcome.error();
    // Third failure in a row at now = 1000: failures becomes 3 and next_attempt becomes 1000 + 900
    // = 1900.
    record.next_attempt = now + backoff_seconds(record.failures);
  }
}

}  // namespace

std::int64_t backoff_seconds(std::uint32_t failures) {
  // A failures value of 0 is lifted to 1, and anything above 4 is held at 4: 7 failures give step
  // 4, which is 3600 seconds.
  const std::size_t step = std::clamp<std::size_t>(failures, 1, kBackoffSeconds.size());
  return kBackoffSeconds[step - 1];
}

std::string backup_file_name(std::chrono::system_clock::time_point now) {
  const std::time_t time = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&time, &local);
  char stamp[32];
  // The stamp is 15 characters, well inside the 32 bytes of stamp.
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return std::string("corvane-backup-") + stamp + ".zip";
}

void abandon_drive_run(AppState& state, DriveRunTicket& ticket) {
  ticket.cancelled.store(true);
  auto drive = state.drive.lock();
  if (!drive || ticket.settled) return;
  ticket.settled = true;
  // Busy is cleared only if this run claimed it, so a run abandoned before take_busy leaves
  // another run's mark alone.
  if (ticket.holds_busy) (*drive)->busy = false;
}

std::expected<std::string, std::string> run_drive_backup(CommandContext& context, DriveRunTicket& ticket) {
  AppState& state = context.state;
  // Quitting cancels the run through its ticket and waits for it to delete
  // its staging file.
  auto hold = state.background.hold(&ticket.cancelled);
  if (!hold) return std::unexpected(std::string(kRunAbandonedText));
  if (auto taken = take_busy(state, ticket); !taken) return std::unexpected(taken.error());

  const std::string file_name = backup_file_name(context.platform.clock.now());
  const std::filesystem::path staging = state.data_dir / kBackupsFolderName / kStagingFolderName / file_name;
  auto outcome = upload_backup(context, staging, file_name, ticket.cancelled);
  std::error_code ignored;
  // Removed whatever the outcome, and before settle, so a failed or cancelled upload leaves no
  // partial archive behind; an error from the removal is ignored.
  std::filesystem::remove(staging, ignored);

  // The clock is read again here, so next_attempt is counted from the end of the run.
  settle(state, ticket, outcome, context.platform.clock.now_unix());
  return outcome;
}

std::expected<std::string, std::string> run_drive_backup(CommandContext& context) {
  // No one else can reach this ticket: only quitting, through the background hold, can cancel the
  // run.
  DriveRunTicket ticket;
  return run_drive_backup(context, ticket);
}

}  // namespace corvane

// The last Drive backup before locking, raced against its 20-second limit.
#include <gtest/gtest.h>

#include <future>
#include <string>

#include "backup/drive_backup_run.h"
#include "support/dispatch.h"
#include "support/drive_fixture.h"
#include "support/stepped_sleeper.h"
#include "vault/lock_drive_backup.h"
#include "vault/lock_ledger.h"
#include "vault/vault_commands.h"

namespace corvane {
namespace {

using nlohmann::json;
using testing::call_command;

// A connected ledger with changes pending, whose waits a test steps through.
class LockBackup : public ::testing::Test {
 protected:
  // SetUp stores a refresh token so the ledger counts as connected to Drive; the not_connected
  // case below clears it again to make a backup not due.
  void SetUp() override { drive_.store_refresh_token(); }

  // The state is read under its lock and returned by value, so each call is a snapshot taken at
  // that moment and later changes by the running backup do not alter it.
  DriveState drive_state() { return **drive_.state().drive.lock(); }
  bool unlocked() { return json::parse(call_command(drive_.app(), "vault_status")->dump())["unlocked"].get<bool>(); }
  void unlock() {
    ASSERT_TRUE(call_command(drive_.app(), "vault_unlock", {{"password", testing::LedgerFixture::kPassword}}));
  }
  json backup_state() { return drive_.ledger.query("SELECT seq, backed_up_seq FROM backup_state")[0]; }

  testing::DriveFixture drive_;
  // Members initialise in declaration order, which this order relies on: platform_ takes drive_
  // and sleeper_, and context_ takes platform_.
  testing::SteppedSleeper& sleeper_ = testing::SteppedSleeper::make();
  // The Platform reuses the fixture's endpoints, clock and opener but swaps in the stepped
  // sleeper, so the race's 20-second wait ends only when the test releases it, not after real
  // time.
  Platform platform_{drive_.app().platform().endpoints, drive_.clock(), sleeper_, drive_.ledger.test_app().opener};
  CommandContext context_{drive_.state(), platform_};
};

TEST_F(LockBackup, HangingUploadIsAbandonedAtTheLimitAndWritesNothingLater) {
  drive_.google.hold_chunks();
  // race_drive_backup blocks until either the upload or the wait finishes, so it runs on its own
  // thread while the test controls both sides.
  auto race = std::async(std::launch::async, [this] { return race_drive_backup(context_); });
  // Both racers must be in flight before anything is checked: one upload chunk is held, and the
  // sleeper holds exactly one wait.
  drive_.google.wait_for_chunks(1);
  sleeper_.wait_until_held(1);
  EXPECT_EQ(sleeper_.sleeps(), std::vector<std::chrono::milliseconds>{std::chrono::seconds(20)});
  EXPECT_TRUE(drive_state().busy) << "the run is under way";

  // Ending the sleep lets the wait win; race.get() then hands back a future for the abandoned run,
  // which is still stuck on its held chunk.
  sleeper_.release_one();
  std::shared_future<void> run_done = race.get();
  EXPECT_FALSE(drive_state().busy) << "released as soon as the wait won";

  // The ledger stays open here, so any write the abandoned run still made
  // would show.
  drive_.google.release_chunks();
  // Once the chunks are let through, the abandoned run is allowed to finish, so every check below
  // sees whatever it may have written.
  run_done.wait();
  const DriveState after = drive_state();
  EXPECT_FALSE(after.busy);
  EXPECT_EQ(after.failures, 0u) << "an abandoned run records no failure";
  EXPECT_EQ(after.last_error, std::nullopt);
  EXPECT_EQ(after.last_ok, std::nullopt);
  EXPECT_EQ(after.next_attempt, 0);
  EXPECT_EQ(backup_state()["backed_up_seq"], 0);
  EXPECT_TRUE(drive_.ledger.query("SELECT value FROM settings WHERE key = 'last_drive_backup_at'").empty());

  // The abandoned run leaves no busy flag or backoff behind, so a normal backup afterwards
  // succeeds.
  EXPECT_TRUE(run_drive_backup(context_)) << "later runs are not refused";
}

TEST_F(LockBackup, QuickUploadFinishesBeforeTheLock) {
  // Locking with changes pending first runs the backup, and here the upload is not held, so it
  // beats the 20-second wait and vault_lock answers null.
  ASSERT_TRUE(testing::reply_of(vault_lock(context_)).value().is_null());
  EXPECT_FALSE(unlocked());
  EXPECT_EQ(drive_.google.files().size(), 1u);
  EXPECT_FALSE(drive_state().busy);
  EXPECT_EQ(drive_state().last_ok, drive_.clock().now_unix());
  // The ledger is unlocked again before backup_state is read, since the lock above closed it.
  unlock();
  EXPECT_EQ(backup_state()["backed_up_seq"], backup_state()["seq"]);
  // The 20-second wait stays parked in the stepped sleeper for good.
}

// One condition under which no backup is due before locking; arrange applies it to the fixture
// after SetUp has connected it.
struct NotDueCase {
  const char* name;
  std::function<void(testing::DriveFixture&)> arrange;
};

class LockWithoutBackup : public LockBackup, public ::testing::WithParamInterface<NotDueCase> {};

// With nothing due, locking neither asks the sleeper for a wait nor sends an upload request to
// Drive.
TEST_P(LockWithoutBackup, LocksAtOnce) {
  GetParam().arrange(drive_);
  EXPECT_FALSE(drive_backup_due_before_lock(drive_.state()));
  ASSERT_TRUE(testing::reply_of(vault_lock(context_)).value().is_null());
  EXPECT_FALSE(unlocked());
  EXPECT_TRUE(sleeper_.sleeps().empty());
  EXPECT_TRUE(drive_.google.requests_to("POST", "/upload/drive/v3/files").empty());
}

// Each case's name becomes the test's name through the last lambda.
INSTANTIATE_TEST_SUITE_P(
    Conditions, LockWithoutBackup,
    ::testing::Values(
        NotDueCase{"nothing_pending",
                   [](auto& drive) { drive.ledger.execute("UPDATE backup_state SET backed_up_seq = seq"); }},
        NotDueCase{
            "automatic_backup_off",
            [](auto& drive) { drive.ledger.execute("INSERT INTO settings(key, value) VALUES('gdrive_auto', '0')"); }},
        NotDueCase{"not_connected",
                   [](auto& drive) {
                     // A null refresh token makes the ledger count as not connected.
                     drive.ledger.execute("UPDATE settings SET value = NULL WHERE key = 'gdrive_refresh_token'");
                   }},
        NotDueCase{"already_locked", [](auto& drive) { lock_ledger(drive.state()); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane

// The automatic backup: its due rule, its passes, and the task setup_app
// starts.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "backup/auto_backup_loop.h"
#include "runtime/setup_app.h"
#include "support/dispatch.h"
#include "support/drive_fixture.h"
#include "support/stepped_sleeper.h"
#include "support/temp_dir.h"
#include "util/rfc3339_time.h"
#include "vault/lock_ledger.h"
#include "vault/vault_commands.h"

namespace corvane {
namespace {

using nlohmann::json;
using testing::DriveFixture;

// Fixed clock reading for the due-rule cases; due_now places every time relative to it.
constexpr std::int64_t kNow = 1'765'000'000;

// Baseline where a backup is due: connected, automatic backup on, no run busy, a pending change
// (seq and backed_up_seq differ), last success 600 s ago, and next_attempt equal to now.
AutoBackupConditions due_now() {
  AutoBackupConditions conditions;
  conditions.connected = true;
  conditions.auto_backup = true;
  conditions.busy = false;
  // The change is exactly 120 s old and the last success exactly 600 s ago, each the first age the
  // rule accepts, as the 119 and 599 cases show.
  conditions.backup = BackupState{5, 4, kNow - 120};
  conditions.last_success = kNow - 600;
  // next_attempt equal to now counts as no longer waiting, while now + 1 still waits.
  conditions.next_attempt = kNow;
  return conditions;
}

struct DueCase {
  const char* name;
  std::function<void(AutoBackupConditions&)> change;
  bool due;
};

class AutoBackupDue : public ::testing::TestWithParam<DueCase> {};

TEST_P(AutoBackupDue, AllSevenMustHold) {
  AutoBackupConditions conditions = due_now();
  // Each case alters one field of the due baseline and states whether the rule still holds.
  GetParam().change(conditions);
  EXPECT_EQ(auto_backup_due(conditions, kNow), GetParam().due);
}

// change_without_a_time and no_success_known show a missing time does not block a run, and
// next_attempt 0 means no back-off.
INSTANTIATE_TEST_SUITE_P(
    Conditions, AutoBackupDue,
    ::testing::Values(DueCase{"all_hold", [](auto&) {}, true},
                      DueCase{"not_connected", [](auto& c) { c.connected = false; }, false},
                      DueCase{"automatic_backup_off", [](auto& c) { c.auto_backup = false; }, false},
                      DueCase{"a_run_is_busy", [](auto& c) { c.busy = true; }, false},
                      DueCase{"nothing_pending", [](auto& c) { c.backup.backed_up_seq = c.backup.seq; }, false},
                      DueCase{"change_100_s_old", [](auto& c) { c.backup.changed_at = kNow - 100; }, false},
                      DueCase{"change_119_s_old", [](auto& c) { c.backup.changed_at = kNow - 119; }, false},
                      DueCase{"change_without_a_time", [](auto& c) { c.backup.changed_at.reset(); }, true},
                      DueCase{"last_success_599_s_ago", [](auto& c) { c.last_success = kNow - 599; }, false},
                      DueCase{"no_success_known", [](auto& c) { c.last_success.reset(); }, true},
                      DueCase{"waiting_after_a_failure", [](auto& c) { c.next_attempt = kNow + 1; }, false},
                      DueCase{"no_wait", [](auto& c) { c.next_attempt = 0; }, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Passes over a ledger connected to Drive, with a change made 200 s ago.
class AutoBackupPass : public ::testing::Test {
 protected:
  // Each pass test starts with a stored refresh token and a change 200 s old, which the due rule
  // accepts.
  void SetUp() override {
    drive_.store_refresh_token();
    changed_ago(200);
  }
  void changed_ago(std::int64_t seconds) {
    // Sets changed_at on every backup_state row relative to the fixture clock.
    drive_.ledger.execute("UPDATE backup_state SET changed_at = ?", json::array({drive_.clock().now_unix() - seconds}));
  }
  // Runs one pass directly and reports whether the fake Drive gained a file; a skipped pass and a
  // failed one both read as false.
  bool pass_uploads() {
    const std::size_t before = drive_.google.files().size();
    CommandContext context = drive_.context();
    run_auto_backup_pass(context);
    return drive_.google.files().size() > before;
  }

  DriveFixture drive_;
};

TEST_F(AutoBackupPass, DueRunUploadsAndRecords) {
  EXPECT_TRUE(pass_uploads());
  // After a successful upload nothing is pending, so the next pass does not upload.
  EXPECT_FALSE(pass_uploads()) << "nothing pending any more";
}

TEST_F(AutoBackupPass, ChangeMustSettleFirst) {
  // A change 100 s old is too fresh; 20 s later it is 120 s old and the next pass uploads.
  changed_ago(100);
  EXPECT_FALSE(pass_uploads());
  drive_.clock().advance(std::chrono::seconds(20));
  EXPECT_TRUE(pass_uploads()) << "the first pass after it is 120 seconds old";
}

TEST_F(AutoBackupPass, SkippedWhileRestoring) {
  // restoring is read on each pass, so clearing it lets the next pass run.
  drive_.state().restoring.store(true);
  EXPECT_FALSE(pass_uploads());
  drive_.state().restoring.store(false);
  EXPECT_TRUE(pass_uploads());
}

TEST_F(AutoBackupPass, SkippedWhileLocked) {
  lock_ledger(drive_.state());
  EXPECT_FALSE(pass_uploads());
  // A locked ledger skips the pass before any request reaches the fake Google.
  EXPECT_TRUE(drive_.google.requests().empty());
}

TEST_F(AutoBackupPass, OffOnlyForZero) {
  // gdrive_auto set to '0' turns the backup off while 'false' does not, so only the exact text '0'
  // disables it.
  drive_.ledger.execute("INSERT INTO settings(key, value) VALUES('gdrive_auto', '0')");
  EXPECT_FALSE(pass_uploads());
  drive_.ledger.execute("UPDATE settings SET value = 'false' WHERE key = 'gdrive_auto'");
  EXPECT_TRUE(pass_uploads());
}

TEST_F(AutoBackupPass, StoredLastBackupSpacesRunsAfterARestart) {
  const auto now = drive_.clock().now();
  // A last_drive_backup_at stored 599 s ago, as after a restart, holds the pass; one second later
  // it is 600 s old and the pass runs.
  drive_.ledger.execute("INSERT INTO settings(key, value) VALUES('last_drive_backup_at', ?)",
                        json::array({rfc3339_utc(now - std::chrono::seconds(599))}));
  EXPECT_FALSE(pass_uploads());
  drive_.clock().advance(std::chrono::seconds(1));
  EXPECT_TRUE(pass_uploads());
}

TEST_F(AutoBackupPass, WaitsOutTheBackOff) {
  (*drive_.state().drive.lock())->next_attempt = drive_.clock().now_unix() + 900;
  drive_.clock().advance(std::chrono::seconds(899));
  EXPECT_FALSE(pass_uploads());
  drive_.clock().advance(std::chrono::seconds(1));
  EXPECT_TRUE(pass_uploads());
}

TEST_F(AutoBackupPass, FailedRunIsOnlyRecorded) {
  // One 503 answer on the upload makes the run fail; stderr is captured only to keep the log
  // quiet.
  drive_.google.answer_next("POST /upload/drive/v3/files", {503, "busy"});
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(pass_uploads());
  (void)::testing::internal::GetCapturedStderr();
  const DriveState state = **drive_.state().drive.lock();
  EXPECT_EQ(state.failures, 1u);
  // The first failure sets failures to 1 and the next attempt 120 s out, the first back-off step.
  EXPECT_EQ(state.next_attempt, drive_.clock().now_unix() + 120);
  EXPECT_FALSE(pass_uploads()) << "the back-off holds the next pass";
}

// setup_app starts the task; the test steps it through its sleeps.
TEST(AutoBackupLoop, SetupStartsItAndItWakesEveryMinute) {
  testing::TempDir data;
  testing::FakeGoogle google;
  testing::FakeClock clock;
  // The stepped sleeper lets the test hold the task at each sleep and release it one step at a
  // time.
  testing::SteppedSleeper& sleeper = testing::SteppedSleeper::make();
  testing::RecordingOpener opener;
  App app{Platform{Endpoints{}, clock, sleeper, opener}};
  google.point(app.platform().endpoints);
  // setup_app starts the task, which goes straight into its first sleep; wait_until_held(1) waits
  // for that.
  ASSERT_TRUE(setup_app(app, data.path()));

  sleeper.wait_until_held(1);
  CommandContext context{app.state(), app.platform()};
  // A vault is created with small KDF parameters, and a refresh token is written into settings
  // through db_execute so the pass finds Drive connected.
  ASSERT_TRUE(create_vault_with_kdf(context, "correct horse battery", KdfParams{8, 1, 1}));
  google.add_refresh_token("1//stored");
  ASSERT_TRUE(testing::call_command(app, "db_execute",
                                    {{"sql", "INSERT INTO settings(key, value) VALUES('gdrive_refresh_token', ?)"},
                                     {"params", json::array({"1//stored"})}}));
  EXPECT_TRUE(google.files().empty()) << "no pass before the first minute";

  // The new ledger's first change has no time: the first pass backs it up.
  sleeper.release_one();
  // Waiting for the next held sleep makes sure the pass between the two sleeps has finished.
  sleeper.wait_until_held(1);
  EXPECT_EQ(google.files().size(), 1u);
  // Both recorded sleeps are 60 s: one before the first pass and one after it.
  EXPECT_EQ(sleeper.sleeps(),
            (std::vector<std::chrono::milliseconds>{std::chrono::seconds(60), std::chrono::seconds(60)}));
  // The task now waits in its second sleep for good.
}

}  // namespace
}  // namespace corvane

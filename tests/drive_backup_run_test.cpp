// drive_backup and the run's bookkeeping, against the fake Google.
#include "backup/drive_backup_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <future>
#include <string>

#include "backup/archive_validation.h"
#include "backup/drive_status.h"
#include "backup/google_errors.h"
#include "runtime/data_folder.h"
#include "support/dispatch.h"
#include "support/drive_fixture.h"
#include "support/error_text.h"
#include "support/temp_dir.h"
#include "util/rfc3339_time.h"
#include "vault/lock_ledger.h"

namespace corvane {
namespace {

using nlohmann::json;
using testing::call_command;
using testing::DriveFixture;
using testing::error_text;

// File names are in the computer's time zone; India's has no daylight saving.
class IndianTime : public ::testing::Environment {
 public:
  // TZ uses POSIX syntax, where the sign is reversed, so IST-5:30 means five and a half hours
  // ahead of UTC; tzset makes the C time functions pick it up.
  void SetUp() override {
    ::setenv("TZ", "IST-5:30", 1);
    ::tzset();
  }
};
// Registering at static initialisation makes gtest run SetUp before any test; gtest takes
// ownership of the environment.
const auto* const kIndianTime = ::testing::AddGlobalTestEnvironment(new IndianTime);

// 1,765,000,000 is 2025-12-06 05:46:40 UTC, 11:16:40 in India.
constexpr const char* kFileName = "corvane-backup-20251206-111640.zip";

// Reads the single backup_state row: seq moves on with each change, and backed_up_seq holds the
// seq that the last successful upload covered.
json backup_state(DriveFixture& drive) { return drive.ledger.query("SELECT seq, backed_up_seq FROM backup_state")[0]; }

// Copies DriveState out while its lock is held, so the checks look at a snapshot.
DriveState drive_state(DriveFixture& drive) { return **drive.state().drive.lock(); }

// Reparses drive_status's reply as plain json so it can be indexed and compared.
json status(DriveFixture& drive) { return json::parse(call_command(drive.app(), "drive_status")->dump()); }

// The folder under the data folder's backups folder where an archive waits before its upload.
std::filesystem::path staging_folder(DriveFixture& drive) {
  return drive.ledger.data_dir() / kBackupsFolderName / kStagingFolderName;
}

TEST(DriveBackup, UploadsTheArchiveAndRecordsIt) {
  DriveFixture drive;
  drive.store_refresh_token();
  ASSERT_EQ(status(drive)["pending"], true) << "a new ledger starts pending";

  // A successful run answers the name of the uploaded archive.
  testing::Reply answer = call_command(drive.app(), "drive_backup");
  ASSERT_TRUE(answer) << answer.error();
  EXPECT_EQ(*answer, kFileName);

  const auto files = drive.google.files();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].name, kFileName);
  // appProperties carry the schema version, the app version and the computer name; the computer
  // must match the manifest inside the archive.
  EXPECT_EQ(files[0].app_properties["schema"], "13");
  EXPECT_EQ(files[0].app_properties["app_version"], "0.2.0");
  testing::TempDir copy;
  // The uploaded bytes go to a temporary file for validate_archive, whose result is an expected
  // holding an optional manifest, hence the two checks.
  std::ofstream(copy.path() / "copy.zip", std::ios::binary) << files[0].content;
  auto manifest = validate_archive(copy.path() / "copy.zip");
  ASSERT_TRUE(manifest) << manifest.error();
  ASSERT_TRUE(manifest->has_value());
  EXPECT_EQ(files[0].app_properties["computer"], (*manifest)->computer);

  EXPECT_TRUE(std::filesystem::is_empty(staging_folder(drive))) << "the staging file is gone";
  const json counters = backup_state(drive);
  EXPECT_EQ(counters["backed_up_seq"], counters["seq"]);
  const json after = status(drive);
  EXPECT_EQ(after["pending"], false);
  EXPECT_EQ(after["last_ok_at"], rfc3339_utc(drive.clock().now()));
  EXPECT_EQ(after["busy"], false);
  const DriveState state = drive_state(drive);
  EXPECT_EQ(state.last_ok, drive.clock().now_unix());
  EXPECT_EQ(state.failures, 0u);
}

TEST(DriveBackup, FailuresBackOffAndASuccessClearsThem) {
  DriveFixture drive;
  drive.store_refresh_token();
  // Expected wait in seconds after each of five failures in a row; the last step repeats.
  const std::int64_t expected_waits[] = {120, 300, 900, 3600, 3600};
  ::testing::internal::CaptureStderr();
  for (std::uint32_t n = 1; n <= 5; ++n) {
    drive.google.answer_next("POST /upload/drive/v3/files", {503, "Service Unavailable"});
    // Each run gets a 503 on the upload, worded as kDriveBusyText and recorded; next_attempt moves
    // out by the table's entry for the failure count.
    EXPECT_EQ(error_text(call_command(drive.app(), "drive_backup")), kDriveBusyText);
    const DriveState state = drive_state(drive);
    EXPECT_EQ(state.failures, n);
    EXPECT_EQ(state.last_error, kDriveBusyText);
    EXPECT_EQ(state.next_attempt, drive.clock().now_unix() + expected_waits[n - 1]) << "after failure " << n;
    EXPECT_FALSE(state.busy);
  }
  (void)::testing::internal::GetCapturedStderr();
  EXPECT_EQ(status(drive)["last_error"], kDriveBusyText);
  EXPECT_TRUE(std::filesystem::is_empty(staging_folder(drive))) << "failed runs leave no staging file";

  // A manual run ignores next_attempt, and its success resets failures, next_attempt and
  // last_error.
  ASSERT_TRUE(call_command(drive.app(), "drive_backup")) << "the back-off binds only the automatic backup";
  const DriveState state = drive_state(drive);
  EXPECT_EQ(state.failures, 0u);
  EXPECT_EQ(state.next_attempt, 0);
  EXPECT_EQ(state.last_error, std::nullopt);
  EXPECT_TRUE(status(drive)["last_error"].is_null());
}

TEST(DriveBackup, BackoffTableRepeatsItsLastEntry) {
  EXPECT_EQ(backoff_seconds(1), 120);
  EXPECT_EQ(backoff_seconds(2), 300);
  EXPECT_EQ(backoff_seconds(3), 900);
  EXPECT_EQ(backoff_seconds(4), 3600);
  // Any count past the table's end gives its last entry, so 40 still waits 3600 s.
  EXPECT_EQ(backoff_seconds(40), 3600);
}

TEST(DriveBackup, SecondPressWhileRunningIsRefused) {
  DriveFixture drive;
  drive.store_refresh_token();
  // hold_chunks stops the fake upload once its first chunk arrives, so the second press lands
  // while the first run is mid-upload.
  drive.google.hold_chunks();
  auto first = std::async(std::launch::async, [&] { return call_command(drive.app(), "drive_backup"); });
  drive.google.wait_for_chunks(1);

  EXPECT_EQ(error_text(call_command(drive.app(), "drive_backup")), "A backup is already running");
  EXPECT_EQ(status(drive)["busy"], true) << "the running one is not disturbed";

  drive.google.release_chunks();
  // Once released, the first run finishes normally and only one file is uploaded.
  EXPECT_EQ(first.get(), testing::Reply(kFileName));
  EXPECT_EQ(drive.google.files().size(), 1u);
}

TEST(DriveBackup, ChangeDuringTheUploadStaysPending) {
  DriveFixture drive;
  drive.store_refresh_token();
  // seq is read before the run; the change made during the upload raises seq beyond it, so
  // backed_up_seq records only what was archived and the ledger stays pending.
  const std::int64_t archived_seq = backup_state(drive)["seq"];
  drive.google.hold_chunks();
  auto run = std::async(std::launch::async, [&] { return call_command(drive.app(), "drive_backup"); });
  drive.google.wait_for_chunks(1);
  drive.ledger.execute("INSERT INTO members(name) VALUES('Meera')");
  drive.google.release_chunks();
  ASSERT_TRUE(run.get());

  const json counters = backup_state(drive);
  EXPECT_EQ(counters["backed_up_seq"], archived_seq);
  EXPECT_GT(counters["seq"].get<std::int64_t>(), archived_seq);
  EXPECT_EQ(status(drive)["pending"], true);
}

TEST(DriveBackup, LedgerLockedBeforeTheRecordFailsTheRunThoughTheFileIsInDrive) {
  DriveFixture drive;
  drive.store_refresh_token();
  drive.google.hold_chunks();
  auto run = std::async(std::launch::async, [&] { return call_command(drive.app(), "drive_backup"); });
  drive.google.wait_for_chunks(1);
  // Locking mid-upload still lets the upload finish, but the run then answers locked and counts as
  // a failure.
  lock_ledger(drive.state());
  drive.google.release_chunks();

  EXPECT_EQ(error_text(run.get()), "locked");
  EXPECT_EQ(drive.google.files().size(), 1u);
  EXPECT_EQ(drive_state(drive).failures, 1u);
}

TEST(DriveBackup, PrunesOldBackupsButNothingElse) {
  DriveFixture drive;
  drive.store_refresh_token();
  // Twenty backups from the last hours, two of an old day, an old file that
  // is not a backup, and an old backup whose id could not be sent.
  for (int hour = 1; hour <= 20; ++hour) {
    // The recent backups are r1 to r20, each a whole number of hours before now.
    drive.google.add_file({"recent" + std::to_string(hour),
                           "corvane-backup-r" + std::to_string(hour) + ".zip",
                           rfc3339_utc(drive.clock().now() - std::chrono::hours(hour)),
                           {},
                           "x"});
  }
  drive.google.add_file({"june1", "corvane-backup-june1.zip", "2025-06-01T10:00:00.000Z", {}, "x"});
  // The nolt-backup prefix also counts as a backup name, so june2 is subject to pruning.
  drive.google.add_file({"june2", "nolt-backup-june2.zip", "2025-06-01T09:00:00.000Z", {}, "x"});
  drive.google.add_file({"photos", "photos.zip", "2020-01-01T00:00:00.000Z", {}, "x"});
  // is_valid_file_id refuses the dot in bad.id, so this file is never sent in a DELETE.
  drive.google.add_file({"bad.id", "corvane-backup-ancient.zip", "2020-01-01T00:00:00.000Z", {}, "x"});

  ASSERT_TRUE(call_command(drive.app(), "drive_backup"));

  std::vector<std::string> deleted;
  for (const auto& request : drive.google.requests_to("DELETE", "/drive/v3/files/")) deleted.push_back(request.path);
  // The new backup and the 19 newest stay; recent20 takes its day, june1
  // its month; june2 and the ancient backup go, the latter never asked for.
  EXPECT_EQ(deleted, (std::vector<std::string>{"/drive/v3/files/june2"}));
  std::vector<std::string> left;
  for (const auto& file : drive.google.files()) left.push_back(file.id);
  // 24 is the new backup plus the 20 recent ones, june1, photos and bad.id; only june2 was
  // removed.
  EXPECT_EQ(left.size(), 24u);
  EXPECT_NE(std::ranges::find(left, "photos"), left.end());
  EXPECT_NE(std::ranges::find(left, "bad.id"), left.end());
}

TEST(DriveBackup, PoisonedDriveStateRefusesToStart) {
  DriveFixture drive;
  drive.store_refresh_token();
  // Leaving the scope by an exception while drive's lock is held marks the state poisoned, after
  // which a run refuses before any request.
  try {
    auto held = drive.state().drive.lock();
    throw std::runtime_error("a holder fails");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(error_text(call_command(drive.app(), "drive_backup")), "state poisoned");
  EXPECT_TRUE(drive.google.requests().empty());
}

TEST(DriveBackup, NotConnectedFailsLikeAnyRun) {
  DriveFixture drive;
  // With no refresh token the attempt still counts as a failure.
  EXPECT_EQ(error_text(call_command(drive.app(), "drive_backup")), "Google Drive isn't connected");
  EXPECT_EQ(drive_state(drive).failures, 1u);
}

}  // namespace
}  // namespace corvane

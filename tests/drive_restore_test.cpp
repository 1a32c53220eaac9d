// drive_restore: the download, the restore and what is left afterwards; a
// download that Google fails, that sends more than it said, that does not
// fit, or that the user stops.
#include "backup/drive_restore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "backup/archive_unpacking.h"
#include "runtime/data_folder.h"
#include "support/dispatch.h"
#include "support/drive_fixture.h"
#include "support/dropping_server.h"
#include "support/error_text.h"

namespace corvane {
namespace {

using nlohmann::json;
using testing::call_command;
using testing::DriveFixture;
using testing::error_text;
using testing::FakeGoogle;

// The reply is dumped and parsed again so its fields can be read as plain json.
json vault_status(DriveFixture& drive) { return json::parse(call_command(drive.app(), "vault_status")->dump()); }

// Answers the names in the backups staging folder; a folder that was never made gives an empty
// list, so "nothing staged" passes whether the folder is absent or emptied.
std::vector<std::string> staging_files(DriveFixture& drive) {
  std::vector<std::string> names;
  const auto folder = drive.ledger.data_dir() / kBackupsFolderName / kStagingFolderName;
  if (!std::filesystem::exists(folder)) return names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  return names;
}

// Upserts family_name with a bound parameter, so it works whether or not the key exists yet.
void set_family(DriveFixture& drive, const std::string& name) {
  drive.ledger.execute(
      "INSERT INTO settings(key, value) VALUES('family_name', ?) "
      "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
      json::array({name}));
}

// Reads the first row, so the family_name setting must already exist.
std::string family(DriveFixture& drive) {
  return drive.ledger.query("SELECT value FROM settings WHERE key = 'family_name'")[0]["value"];
}

// What the backups folder holds besides its staging folder: a set-aside
// ledger would be here.
std::vector<std::string> set_aside_folders(DriveFixture& drive) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(drive.ledger.data_dir() / kBackupsFolderName)) {
    // Every entry except the staging folder counts, whether it is a file or a folder.
    if (entry.path().filename() != kStagingFolderName) names.push_back(entry.path().filename());
  }
  return names;
}

// A ledger backed up to Drive as "Rao Family" and changed since; answers
// the backup's file id.
std::string backed_up_then_changed(DriveFixture& drive) {
  drive.store_refresh_token();
  set_family(drive, "Rao Family");
  // The backup on Drive holds "Rao Family"; the change that follows makes a restore visible by the
  // family name alone.
  EXPECT_TRUE(call_command(drive.app(), "drive_backup"));
  set_family(drive, "Changed since");
  // That backup is the fixture's only Drive file.
  return drive.google.files().at(0).id;
}

// The ledger on this computer as it was before the restore was asked for.
void expect_nothing_changed(DriveFixture& drive) {
  // A failed or stopped restore must leave the ledger unlocked, unchanged, with nothing staged and
  // nothing set aside.
  EXPECT_EQ(vault_status(drive)["unlocked"], true);
  EXPECT_EQ(family(drive), "Changed since");
  EXPECT_TRUE(staging_files(drive).empty());
  EXPECT_TRUE(set_aside_folders(drive).empty());
}

TEST(DriveRestore, LeavesTheBackupLockedAndTheReplacedLedgerSetAside) {
  DriveFixture drive;
  const std::string file_id = backed_up_then_changed(drive);

  testing::Reply restored = call_command(drive.app(), "drive_restore", {{"fileId", file_id}});
  ASSERT_TRUE(restored) << restored.error();
  // A successful restore answers the path of the folder where the replaced ledger was moved.
  const std::filesystem::path set_aside = restored->get<std::string>();
  EXPECT_EQ(set_aside.parent_path(), drive.ledger.data_dir() / kBackupsFolderName);
  EXPECT_TRUE(set_aside.filename().string().starts_with("pre-restore-")) << set_aside;
  // Both the ledger and the vault file are moved together into the set-aside folder.
  for (const char* item : {kLedgerFileName, kVaultFileName}) {
    EXPECT_TRUE(std::filesystem::exists(set_aside / item)) << item;
  }
  EXPECT_EQ(vault_status(drive)["exists"], true);
  // The restored ledger exists but is locked until it is unlocked with its own password.
  EXPECT_EQ(vault_status(drive)["unlocked"], false);
  EXPECT_TRUE(staging_files(drive).empty()) << "the download is deleted";

  const auto asked = drive.google.requests_to("GET", "/drive/v3/files/" + file_id);
  // Exactly two requests go to the file: its metadata with only the size, then its body.
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].target, "/drive/v3/files/" + file_id + "?fields=size") << "its size first";
  EXPECT_EQ(asked[1].target, "/drive/v3/files/" + file_id + "?alt=media");

  // Unlocking with the fixture's password shows the backup's contents rather than the change made
  // afterwards.
  ASSERT_TRUE(call_command(drive.app(), "vault_unlock", {{"password", testing::LedgerFixture::kPassword}}));
  EXPECT_EQ(family(drive), "Rao Family");
}

TEST(DriveRestore, IntoADataFolderWithoutALedgerAnswersNullAndSetsNothingAside) {
  DriveFixture drive;
  const std::string file_id = backed_up_then_changed(drive);
  auto started_over = call_command(drive.app(), "vault_start_over");
  ASSERT_TRUE(started_over) << started_over.error();
  // Signed in again from the vault screens, with no ledger to keep the token in.
  if (auto pending = drive.ledger.state().pending_refresh_token.lock()) **pending = "1//stored";
  // Compared with the folders already present rather than with none, so only the restore's own
  // effect is checked.
  const std::vector<std::string> before = set_aside_folders(drive);

  testing::Reply restored = call_command(drive.app(), "drive_restore", {{"fileId", file_id}});
  ASSERT_TRUE(restored) << restored.error();
  // With no ledger to replace, nothing is set aside and the reply is null instead of a path.
  EXPECT_TRUE(restored->is_null());
  EXPECT_EQ(set_aside_folders(drive), before) << "no pre-restore folder";
  ASSERT_TRUE(call_command(drive.app(), "vault_unlock", {{"password", testing::LedgerFixture::kPassword}}));
  EXPECT_EQ(family(drive), "Rao Family");
}

TEST(DriveRestore, DownloadCutOffMidWayRestoresNothing) {
  DriveFixture drive;
  const std::string file_id = backed_up_then_changed(drive);
  // Downloads are cut off at half the backup's size, so the connection ends mid-body and the
  // restore reports the offline case.
  drive.google.cut_downloads_after(drive.google.files().at(0).content.size() / 2);
  EXPECT_EQ(error_text(call_command(drive.app(), "drive_restore", {{"fileId", file_id}})), kRestoreOfflineText);
  expect_nothing_changed(drive);
}

TEST(DriveRestore, DownloadPastItsListedSizeIsStoppedEarly) {
  DriveFixture drive;
  const std::string file_id = backed_up_then_changed(drive);
  FakeGoogle::File sent_more = drive.google.files().at(0);
  sent_more.id = "grown";
  // 256 << 20 is 268,435,456 extra bytes beyond the content whose size is listed.
  sent_more.sent_past_content = std::size_t{256} << 20;
  drive.google.add_file(sent_more);

  EXPECT_EQ(error_text(call_command(drive.app(), "drive_restore", {{"fileId", "grown"}})), kDownloadPastItsSizeText);
  expect_nothing_changed(drive);
  // Fewer than 64 << 20 bytes (67,108,864) sent shows the download was stopped well before the
  // extra 256 MiB was read.
  EXPECT_LT(drive.google.download_bytes_sent(), std::uint64_t{64} << 20) << "not read to its end";
}

TEST(DriveRestore, BackupLargerThanTheFreeSpaceIsNotDownloaded) {
  DriveFixture drive;
  const std::string file_id = backed_up_then_changed(drive);
  FakeGoogle::File huge = drive.google.files().at(0);
  huge.id = "huge";
  // A listed size far beyond any disk's free space, so the restore is refused after the size
  // request alone.
  huge.listed_size = "900000000000000000";
  drive.google.add_file(huge);

  EXPECT_EQ(error_text(call_command(drive.app(), "drive_restore", {{"fileId", "huge"}})), kNoRoomToRestoreText);
  expect_nothing_changed(drive);
  // None of the requests for this file may ask for the body.
  for (const auto& request : drive.google.requests_to("GET", "/drive/v3/files/huge")) {
    EXPECT_EQ(request.target.find("alt=media"), std::string::npos) << "downloaded: " << request.target;
  }
}

// Google failing one of the restore's two requests (its size, its body).
struct GoogleFailureCase {
  const char* name;
  // Answers are queued in the order the restore makes its requests: the size request first, then
  // the body request.
  std::vector<FakeGoogle::Canned> answers;  // to the file's requests, in order
  std::string text;
};

class RestoreRefusedByGoogle : public ::testing::TestWithParam<GoogleFailureCase> {};

TEST_P(RestoreRefusedByGoogle, SpeaksOfTheRestoreAndChangesNothing) {
  DriveFixture drive;
  const std::string file_id = backed_up_then_changed(drive);
  // Each canned answer replaces the fake's reply to the next GET for this file; anything not
  // queued is answered normally.
  for (const FakeGoogle::Canned& answer : GetParam().answers) drive.google.answer_next("GET /drive/v3/files/" + file_id, answer);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(error_text(call_command(drive.app(), "drive_restore", {{"fileId", file_id}})), GetParam().text);
  (void)::testing::internal::GetCapturedStderr();
  expect_nothing_changed(drive);
}

const std::string kNotFound = R"({"error":{"code":404,"message":"File not found: x."}})";
// Lets the size request through so the failure falls on the body request.
const FakeGoogle::Canned kAsUsual{.as_usual = true};

// 404 before either request reads as the backup being gone; 503, 429 and a 403 carrying
// userRateLimitExceeded all read as Drive being busy.
INSTANTIATE_TEST_SUITE_P(
    Answers, RestoreRefusedByGoogle,
    ::testing::Values(
        GoogleFailureCase{"gone_before_its_size", {{404, kNotFound}}, kBackupGoneText},
        GoogleFailureCase{"gone_before_its_body", {kAsUsual, {404, kNotFound}}, kBackupGoneText},
        GoogleFailureCase{"unavailable", {kAsUsual, {503, "Service Unavailable"}}, kRestoreBusyText},
        GoogleFailureCase{"too_many_requests", {{429, ""}}, kRestoreBusyText},
        GoogleFailureCase{
            "user_rate_limit",
            {{403, R"({"error":{"errors":[{"reason":"userRateLimitExceeded"}],"message":"User Rate Limit Exceeded"}})"}},
            kRestoreBusyText}),
    [](const auto& info) { return std::string(info.param.name); });

// A network that breaks the connection off, before the token or the file.
struct DroppedCase {
  const char* name;
  testing::DroppingServer::Way way;
  // true points the token endpoint at the dropping server; false points the Drive API at it.
  bool at_the_token;
};

class RestoreOverADroppedConnection : public ::testing::TestWithParam<DroppedCase> {};

TEST_P(RestoreOverADroppedConnection, IsTheOfflineCase) {
  DriveFixture drive;
  const std::string file_id = backed_up_then_changed(drive);
  testing::DroppingServer dropping(GetParam().way);
  Endpoints& endpoints = drive.app().platform().endpoints;
  if (GetParam().at_the_token) {
    (*drive.state().access_token.lock())->reset();
    endpoints.google_token = dropping.base_url();
  } else {
    endpoints.drive_api = dropping.base_url();
  }
  EXPECT_EQ(error_text(call_command(drive.app(), "drive_restore", {{"fileId", file_id}})), kRestoreOfflineText);
  // At least one dropped connection shows the request really reached the breaking server.
  EXPECT_GE(dropping.dropped(), 1);
  expect_nothing_changed(drive);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RestoreOverADroppedConnection,
    ::testing::Values(DroppedCase{"reset_at_drive", testing::DroppingServer::Way::reset, false},
                      DroppedCase{"empty_reply_at_drive", testing::DroppingServer::Way::empty_reply, false},
                      DroppedCase{"reset_at_the_token", testing::DroppingServer::Way::reset, true},
                      DroppedCase{"empty_reply_at_the_token", testing::DroppingServer::Way::empty_reply, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DriveRestore, CancelledWhileDownloadingLeavesTheLedgerInPlace) {
  DriveFixture drive;
  const std::string file_id = backed_up_then_changed(drive);
  // Holding downloads keeps the body request open, so the cancel arrives mid-download.
  drive.google.hold_downloads();
  auto restoring = std::async(std::launch::async, [&] {
    return error_text(call_command(drive.app(), "drive_restore", {{"fileId", file_id}}));
  });
  // Both requests have arrived: the size, and the body now held.
  while (drive.google.requests_to("GET", "/drive/v3/files/" + file_id).size() < 2) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The cancel is sent while drive_restore is still running on the other thread and answers null
  // straight away.
  ASSERT_TRUE(call_command(drive.app(), "drive_restore_cancel").value().is_null());
  // The 10-second bound turns a download that ignores the cancel into a failure rather than a
  // hang.
  ASSERT_EQ(restoring.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "the download was not stopped";
  EXPECT_EQ(restoring.get(), kRestoreStoppedText);
  // Held downloads are released only after the stopped restore has returned.
  drive.google.release_downloads();
  expect_nothing_changed(drive);

  // The cancel applies only to the restore in flight, not to later ones.
  ASSERT_TRUE(call_command(drive.app(), "drive_restore", {{"fileId", file_id}})) << "a later restore is not stopped";
}

TEST(DriveRestore, UnsafeFileIdAsksNothing) {
  DriveFixture drive;
  drive.store_refresh_token();
  // Ids with a path separator, a query mark, a parent step, or no characters at all are refused
  // before any request goes to Google.
  for (const char* id : {"../../drive/v3/about", "abc/def", "abc?alt=json", ""}) {
    EXPECT_EQ(error_text(call_command(drive.app(), "drive_restore", {{"fileId", id}})), "invalid file id") << id;
  }
  EXPECT_TRUE(drive.google.requests().empty());
  EXPECT_EQ(vault_status(drive)["unlocked"], true);
}

TEST(DriveRestore, FileThatIsNoBackupIsRefusedAndDeleted) {
  DriveFixture drive;
  drive.store_refresh_token();
  // The name looks like a backup, but the body is plain text, so it can only be rejected after it
  // has been downloaded.
  drive.google.add_file({"notzip", "corvane-backup-x.zip", "2025-12-01T00:00:00Z", {}, "hello, not a zip"});
  EXPECT_EQ(error_text(call_command(drive.app(), "drive_restore", {{"fileId", "notzip"}})),
            "That file isn't a Corvane backup");
  EXPECT_EQ(vault_status(drive)["unlocked"], true);
  // The rejected download is removed from staging.
  EXPECT_TRUE(staging_files(drive).empty());
}

// Without fileId, the dispatcher rejects the arguments and the text names the missing key.
TEST(DriveRestore, NeedsItsArgument) {
  DriveFixture drive;
  EXPECT_EQ(error_text(call_command(drive.app(), "drive_restore")),
            "invalid args `fileId` for command `drive_restore`: command drive_restore missing required key fileId");
}

}  // namespace
}  // namespace corvane

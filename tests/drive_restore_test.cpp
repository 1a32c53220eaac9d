// drive_restore: the download, the restore and what is left afterwards.
#include <gtest/gtest.h>

#include <string>

#include "runtime/data_folder.h"
#include "support/dispatch.h"
#include "support/drive_fixture.h"
#include "support/error_text.h"

namespace corvane {
namespace {

using nlohmann::json;
using testing::call_command;
using testing::DriveFixture;
using testing::error_text;

json vault_status(DriveFixture& drive) { return json::parse(call_command(drive.app(), "vault_status")->dump()); }

std::vector<std::string> staging_files(DriveFixture& drive) {
  std::vector<std::string> names;
  const auto folder = drive.ledger.data_dir() / kBackupsFolderName / kStagingFolderName;
  if (!std::filesystem::exists(folder)) return names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  return names;
}

void set_family(DriveFixture& drive, const std::string& name) {
  drive.ledger.execute(
      "INSERT INTO settings(key, value) VALUES('family_name', ?) "
      "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
      json::array({name}));
}

TEST(DriveRestore, LeavesTheBackupLockedAndTheReplacedLedgerSetAside) {
  DriveFixture drive;
  drive.store_refresh_token();
  set_family(drive, "Rao Family");
  ASSERT_TRUE(call_command(drive.app(), "drive_backup"));
  set_family(drive, "Changed since");
  const std::string file_id = drive.google.files().at(0).id;

  testing::Reply restored = call_command(drive.app(), "drive_restore", {{"fileId", file_id}});
  ASSERT_TRUE(restored) << restored.error();
  const std::filesystem::path set_aside = restored->get<std::string>();
  EXPECT_EQ(set_aside.parent_path(), drive.ledger.data_dir() / kBackupsFolderName);
  EXPECT_TRUE(set_aside.filename().string().starts_with("pre-restore-")) << set_aside;
  for (const char* item : {kLedgerFileName, kVaultFileName}) {
    EXPECT_TRUE(std::filesystem::exists(set_aside / item)) << item;
  }
  EXPECT_EQ(vault_status(drive)["exists"], true);
  EXPECT_EQ(vault_status(drive)["unlocked"], false);
  EXPECT_TRUE(staging_files(drive).empty()) << "the download is deleted";

  const auto download = drive.google.requests_to("GET", "/drive/v3/files/" + file_id);
  ASSERT_EQ(download.size(), 1u);
  EXPECT_EQ(download[0].target, "/drive/v3/files/" + file_id + "?alt=media");

  ASSERT_TRUE(call_command(drive.app(), "vault_unlock", {{"password", testing::LedgerFixture::kPassword}}));
  EXPECT_EQ(drive.ledger.query("SELECT value FROM settings WHERE key = 'family_name'")[0]["value"], "Rao Family");
}

TEST(DriveRestore, DownloadCutOffMidWayRestoresNothing) {
  DriveFixture drive;
  drive.store_refresh_token();
  set_family(drive, "Rao Family");
  ASSERT_TRUE(call_command(drive.app(), "drive_backup"));
  set_family(drive, "Changed since");
  const auto backup = drive.google.files().at(0);
  drive.google.cut_downloads_after(backup.content.size() / 2);

  const std::string error = error_text(call_command(drive.app(), "drive_restore", {{"fileId", backup.id}}));
  EXPECT_TRUE(error.starts_with("Couldn't reach Google: Transferred a partial file")) << error;
  EXPECT_TRUE(staging_files(drive).empty());
  EXPECT_EQ(vault_status(drive)["unlocked"], true);
  EXPECT_EQ(drive.ledger.query("SELECT value FROM settings WHERE key = 'family_name'")[0]["value"], "Changed since");
}

TEST(DriveRestore, UnsafeFileIdAsksNothing) {
  DriveFixture drive;
  drive.store_refresh_token();
  for (const char* id : {"../../drive/v3/about", "abc/def", "abc?alt=json", ""}) {
    EXPECT_EQ(error_text(call_command(drive.app(), "drive_restore", {{"fileId", id}})), "invalid file id") << id;
  }
  EXPECT_TRUE(drive.google.requests().empty());
  EXPECT_EQ(vault_status(drive)["unlocked"], true);
}

TEST(DriveRestore, MissingFileLeavesTheLedgerOpen) {
  DriveFixture drive;
  drive.store_refresh_token();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(error_text(call_command(drive.app(), "drive_restore", {{"fileId", "gone"}})),
            "Google Drive error (404): File not found: gone.");
  (void)::testing::internal::GetCapturedStderr();
  EXPECT_EQ(vault_status(drive)["unlocked"], true);
  EXPECT_TRUE(staging_files(drive).empty());
}

TEST(DriveRestore, FileThatIsNoBackupIsRefusedAndDeleted) {
  DriveFixture drive;
  drive.store_refresh_token();
  drive.google.add_file({"notzip", "corvane-backup-x.zip", "2025-12-01T00:00:00Z", {}, "hello, not a zip"});
  EXPECT_EQ(error_text(call_command(drive.app(), "drive_restore", {{"fileId", "notzip"}})),
            "That file isn't a Corvane backup");
  EXPECT_EQ(vault_status(drive)["unlocked"], true);
  EXPECT_TRUE(staging_files(drive).empty());
}

TEST(DriveRestore, NeedsItsArgument) {
  DriveFixture drive;
  EXPECT_EQ(error_text(call_command(drive.app(), "drive_restore")),
            "invalid args `fileId` for command `drive_restore`: command drive_restore missing required key fileId");
}

}  // namespace
}  // namespace corvane

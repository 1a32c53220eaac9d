// drive_status: what the sidebar and the settings page read.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "runtime/dispatcher.h"
#include "support/dispatch.h"
#include "support/drive_fixture.h"

namespace corvane {
namespace {

using nlohmann::json;
using testing::call_command;
using testing::DriveFixture;

// The reply is compared as exact text, which pins key order and null fields; a failed reply fails
// the check and gives an empty string.
std::string status_text(DriveFixture& drive) {
  testing::Reply answer = call_command(drive.app(), "drive_status");
  EXPECT_TRUE(answer);
  return answer ? answer->dump() : "";
}

void set(DriveFixture& drive, const std::string& key, const std::string& value) {
  // A plain INSERT with no ON CONFLICT clause, unlike set_family in the restore tests, so each
  // test sets a key once.
  drive.ledger.execute("INSERT INTO settings(key, value) VALUES(?, ?)", json::array({key, value}));
}

TEST(DriveStatus, FreshLedgerIsPendingAndNotConnected) {
  DriveFixture drive;
  // A fresh ledger has never been backed up, so pending is true, and auto is on with no setting
  // stored.
  EXPECT_EQ(status_text(drive), R"({"connected":false,"built_in":true,"account":null,"auto":true,"busy":false,)"
                                R"("last_ok_at":null,"last_error":null,"pending":true,"access_removed":false})");
}

TEST(DriveStatus, ReportsConnectionAccountRunAndLastBackup) {
  DriveFixture drive;
  drive.store_refresh_token();
  set(drive, "gdrive_account", "stored@example.com");
  set(drive, "last_drive_backup_at", "2025-12-06T05:00:00+00:00");
  // Marking every change as backed up turns pending false.
  drive.ledger.execute("UPDATE backup_state SET backed_up_seq = seq");
  {
    auto state = drive.state().drive.lock();
    (*state)->busy = true;
    (*state)->last_error = "Google Drive is busy. The backup tries again shortly.";
  }
  EXPECT_EQ(status_text(drive),
            R"({"connected":true,"built_in":true,"account":"stored@example.com","auto":true,"busy":true,)"
            R"("last_ok_at":"2025-12-06T05:00:00+00:00",)"
            R"("last_error":"Google Drive is busy. The backup tries again shortly.","pending":false,)"
            R"("access_removed":false})");

  (*drive.state().drive.lock())->account = "signed-in@example.com";
  // An account held in memory is reported over the one stored in settings.
  EXPECT_EQ(json::parse(status_text(drive))["account"], "signed-in@example.com") << "memory first";
}

struct AutoCase {
  const char* name;
  std::optional<std::string> setting;
  bool on;
};

class AutoSetting : public ::testing::TestWithParam<AutoCase> {};

// Only the exact text "0" turns automatic backup off; "false", "no", "", " 0" and a missing
// setting all leave it on.
TEST_P(AutoSetting, OnlyZeroTurnsItOff) {
  DriveFixture drive;
  if (GetParam().setting) set(drive, "gdrive_auto", *GetParam().setting);
  EXPECT_EQ(json::parse(status_text(drive))["auto"], GetParam().on);
}

INSTANTIATE_TEST_SUITE_P(Values, AutoSetting,
                         ::testing::Values(AutoCase{"missing", std::nullopt, true}, AutoCase{"zero", "0", false},
                                           AutoCase{"one", "1", true}, AutoCase{"false", "false", true},
                                           AutoCase{"no", "no", true}, AutoCase{"empty", "", true},
                                           AutoCase{"zero_padded", " 0", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DriveStatus, WhileLockedOnlyMemoryCounts) {
  DriveFixture drive;
  drive.store_refresh_token();
  set(drive, "gdrive_auto", "0");
  set(drive, "last_drive_backup_at", "2025-12-06T05:00:00+00:00");
  // While locked, stored settings cannot be read, so auto falls back to true, last_ok_at to null
  // and pending to false.
  ASSERT_TRUE(call_command(drive.app(), "vault_lock"));
  EXPECT_EQ(status_text(drive), R"({"connected":false,"built_in":true,"account":null,"auto":true,"busy":false,)"
                                R"("last_ok_at":null,"last_error":null,"pending":false,"access_removed":false})");

  **drive.state().pending_refresh_token.lock() = "1//pending";
  EXPECT_EQ(json::parse(status_text(drive))["connected"], true) << "a token from a sign-in while locked";
}

TEST(DriveStatus, AnsweredInlineLikeTheRestoreCancelUnlikeTheOtherDriveCommands) {
  for (const Command& command : command_table()) {
    if (!command.name.starts_with("drive_")) continue;
    // Among commands named drive_, is_inline is true for exactly these two.
    EXPECT_EQ(command.is_inline, command.name == "drive_status" || command.name == "drive_restore_cancel")
        << command.name;
  }
  std::vector<std::string_view> names;
  for (const Command& command : command_table()) {
    if (command.name.starts_with("drive_")) names.push_back(command.name);
  }
  // Fixing the count at 7 means a new drive_ command fails here until its inline flag has been
  // checked.
  EXPECT_EQ(names.size(), 7u);
}

}  // namespace
}  // namespace corvane

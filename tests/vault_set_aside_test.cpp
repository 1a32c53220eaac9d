/*
 * Exercises, through the command dispatcher, the two commands that move a ledger out of its data
 * folder. vault_start_over is called after locking; vault_reset is called on the fixture's
 * unlocked ledger with its password. Each success returns the folder the files went to, after
 * which vault_status reports no ledger. The reset tests also check the safety archive, and that a
 * wrong password, a locked ledger or a missing corvane.json each leave the ledger where it was.
 */
#include "vault/vault_set_aside.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "backup/archive_validation.h"
#include "support/dispatch.h"
#include "support/file_text.h"
#include "support/ledger_fixture.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::call_command;
using testing::LedgerFixture;

// value() throws if vault_status itself fails, which fails the test instead of comparing against
// nothing.
nlohmann::ordered_json status_of(App& app) { return call_command(app, "vault_status").value(); }

TEST(StartOver, MovesTheLedgerAsideAndCreateWorksAgain) {
  LedgerFixture ledger{LedgerFixture::Kdf::kCheap};
  // The database bytes are read before the move, to compare with the copy in the aside folder.
  std::string database = testing::read_file_text(ledger.data_dir() / "corvane.db");
  ASSERT_TRUE(call_command(ledger.app(), "vault_lock").has_value());

  auto folder = call_command(ledger.app(), "vault_start_over");
  ASSERT_TRUE(folder.has_value()) << folder.error();
  fs::path aside = folder->get<std::string>();
  EXPECT_TRUE(aside.filename().string().starts_with("locked-ledger-"));
  EXPECT_EQ(testing::read_file_text(aside / "corvane.db"), database);
  EXPECT_TRUE(fs::exists(aside / "corvane.json"));
  EXPECT_EQ(status_of(ledger.app())["exists"], false);
  // A marker file named .nolt-migration-done must exist in the data folder after start-over.
  EXPECT_TRUE(fs::exists(ledger.data_dir() / ".nolt-migration-done"));

  // A second call finds nothing left to move and says so.
  auto none = call_command(ledger.app(), "vault_start_over");
  ASSERT_FALSE(none.has_value());
  EXPECT_EQ(none.error(), "There's no ledger on this device to set aside");

  // Once the old ledger is aside, a new vault can be created in the same data folder.
  auto created = call_command(ledger.app(), "vault_create", {{"password", "another long password"}});
  EXPECT_TRUE(created.has_value()) << created.error();
}

TEST(Reset, WithTheRightPasswordWritesASafetyArchiveThenSetsAside) {
  LedgerFixture ledger{LedgerFixture::Kdf::kCheap};
  std::string database = testing::read_file_text(ledger.data_dir() / "corvane.db");
  auto folder = call_command(ledger.app(), "vault_reset", {{"password", LedgerFixture::kPassword}});
  ASSERT_TRUE(folder.has_value()) << folder.error();
  fs::path aside = folder->get<std::string>();
  EXPECT_TRUE(aside.filename().string().starts_with("pre-reset-"));
  EXPECT_EQ(testing::read_file_text(aside / "corvane.db"), database);
  // The safety archive must be inside the aside folder and pass validate_archive.
  auto valid = validate_archive(aside / "corvane-backup-before-reset.zip");
  EXPECT_TRUE(valid.has_value()) << valid.error();
  EXPECT_EQ(status_of(ledger.app())["exists"], false);
  EXPECT_EQ(status_of(ledger.app())["unlocked"], false);
}

TEST(Reset, FailuresLeaveTheLedgerInPlace) {
  LedgerFixture ledger{LedgerFixture::Kdf::kCheap};
  auto wrong = call_command(ledger.app(), "vault_reset", {{"password", "not the password"}});
  ASSERT_FALSE(wrong.has_value());
  EXPECT_EQ(wrong.error(), "Wrong password");
  // A wrong password is refused before any backups folder is made, and the ledger stays unlocked.
  EXPECT_FALSE(fs::exists(ledger.data_dir() / "backups")) << "nothing is created";
  EXPECT_EQ(status_of(ledger.app())["unlocked"], true);

  ASSERT_TRUE(call_command(ledger.app(), "vault_lock").has_value());
  auto locked = call_command(ledger.app(), "vault_reset", {{"password", LedgerFixture::kPassword}});
  ASSERT_FALSE(locked.has_value());
  // Once locked, even the right password is refused with "locked", and the ledger still exists.
  EXPECT_EQ(locked.error(), "locked");
  EXPECT_EQ(status_of(ledger.app())["exists"], true);

  // With only the metadata file removed, reset reports that no ledger is found.
  fs::remove(ledger.data_dir() / "corvane.json");
  auto missing = call_command(ledger.app(), "vault_reset", {{"password", LedgerFixture::kPassword}});
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error(), "No ledger found");
}

}  // namespace
}  // namespace corvane

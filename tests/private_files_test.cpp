// Everything the app writes into the data folder, and the archives it writes
// elsewhere, is its user's alone: files 0600, folders 0700.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/setup_app.h"
#include "support/dispatch.h"
#include "support/fake_platform.h"
#include "support/stepped_sleeper.h"
#include "support/temp_dir.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::call_command;

// The one password for the whole test: vault_create seals the ledger with it, and the vault_unlock
// after restore_local must open the restored ledger with it.
constexpr const char* kPassword = "correct horse battery";

// symlink_status reads a link itself, not its target. Masking with perms::all drops the set-uid,
// set-gid and sticky bits, so only the nine read, write and execute bits are compared.
fs::perms mode_of(const fs::path& path) { return fs::symlink_status(path).permissions() & fs::perms::all; }

// Checks the root and every entry at any depth. A folder must be exactly 0700 and anything else
// exactly 0600, so one group or other bit fails the test and prints that entry's path.
void expect_private_tree(const fs::path& root) {
  EXPECT_EQ(mode_of(root), fs::perms::owner_all) << root;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const fs::perms expected =
        entry.is_directory() ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write;
    EXPECT_EQ(mode_of(entry.path()), expected) << entry.path();
  }
}

// Marks a failed command without stopping the test. It returns the reply re-parsed as json, or an
// empty json value when the command failed.
json ok(testing::Reply reply) {
  EXPECT_TRUE(reply.has_value()) << reply.error();
  return reply ? json::parse(reply->dump()) : json();
}

TEST(PrivateFiles, LedgerDocumentsBackupAndRestoreAreOnlyTheirOwners) {
  testing::TempDir root;
  const fs::path data_dir = root.path() / "data";
  testing::FakeClock clock;
  testing::RecordingOpener opener;
  App app(Platform{Endpoints{}, clock, testing::SteppedSleeper::make(), opener});
  ASSERT_TRUE(setup_app(app, data_dir));

  ok(call_command(app, "vault_create", {{"password", kPassword}}));
  // The source scan is written beside the data folder, so the tree walk only checks the copy that
  // doc_store makes inside it.
  std::ofstream(root.path() / "pan.pdf") << "%PDF-1.4 a scan";
  const json stored = ok(call_command(app, "doc_store", {{"path", (root.path() / "pan.pdf").string()}}));
  // A row names the stored blob, so the blob is kept when restore_local and vault_unlock open the
  // ledger again.
  ok(call_command(app, "db_execute",
                  {{"sql", "INSERT INTO documents(category, title, file_name, blob_id) VALUES('id', 'PAN', 'pan.pdf', ?)"},
                   {"params", {stored["blob_id"]}}}));
  ok(call_command(app, "doc_open", {{"blobId", stored["blob_id"]}, {"fileName", "pan.pdf"}}));
  expect_private_tree(data_dir);

  // The archive is written outside the data folder, so its mode is checked on its own rather than
  // by the tree walk.
  const fs::path archive = root.path() / "family.zip";
  ok(call_command(app, "backup_local", {{"dest", archive.string()}}));
  EXPECT_EQ(mode_of(archive), fs::perms::owner_read | fs::perms::owner_write);

  // The restore replaces the ledger and, as the assertion below expects, sets the replaced one
  // aside under data/backups. The unlock and the UPDATE then make the restored ledger write again
  // before the whole tree is checked.
  ok(call_command(app, "restore_local", {{"src", archive.string()}}));
  ok(call_command(app, "vault_unlock", {{"password", kPassword}}));
  ok(call_command(app, "db_execute", {{"sql", "UPDATE documents SET title = 'PAN card'"}, {"params", json::array()}}));
  ASSERT_TRUE(fs::exists(data_dir / "backups")) << "the replaced ledger was set aside there";
  expect_private_tree(data_dir);
}

// Starts from a data folder whose files and folders are readable by group and others. Only
// setup_app runs, so it alone must bring every one of them to 0700 or 0600.
TEST(PrivateFiles, WhatAnEarlierVersionLeftReadableBecomesTheOwnersAlone) {
  testing::TempDir root;
  const fs::path data_dir = root.path() / "data";
  fs::create_directories(data_dir / "docs");
  std::ofstream(data_dir / "corvane.db") << "ledger";
  std::ofstream(data_dir / "docs" / "7.bin") << "blob";
  // fs::permissions replaces the mode outright by default, so the starting modes are exactly 0755
  // and 0644 whatever the process umask is.
  for (const fs::path& folder : {data_dir, data_dir / "docs"}) fs::permissions(folder, fs::perms(0755));
  for (const fs::path& file : {data_dir / "corvane.db", data_dir / "docs" / "7.bin"}) fs::permissions(file, fs::perms(0644));

  testing::FakeClock clock;
  testing::RecordingOpener opener;
  App app(Platform{Endpoints{}, clock, testing::SteppedSleeper::make(), opener});
  ASSERT_TRUE(setup_app(app, data_dir));
  expect_private_tree(data_dir);
}

}  // namespace
}  // namespace corvane

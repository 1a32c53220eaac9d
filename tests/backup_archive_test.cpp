/*
 * Tests backup_local and make_backup_archive against a ledger opened with cheap key derivation:
 * which entries an archive holds and in what order, the fixed zip header fields, the manifest's
 * counts, and that last_backup_at is recorded only when asked. Failing, locked and cancelled runs
 * are checked to leave the destination as it was with no part file, and leftovers of earlier runs
 * are removed only when their names match the destination exactly. A parameterised table fixes
 * which file names count as unfinished archives.
 */
#include "backup/backup_archive.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "backup/manifest.h"
#include "backup/unfinished_archive.h"
#include "ledger/schema_migration.h"
#include "support/file_text.h"
#include "support/case_name.h"
#include "support/dispatch.h"
#include "support/ledger_fixture.h"
#include "support/temp_dir.h"
#include "support/zip_fixture.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::call_command;
using testing::LedgerFixture;

// Names come in central directory order, which the first test compares against the expected order.
std::vector<std::string> entry_names(const fs::path& archive) {
  std::vector<std::string> names;
  for (const auto& entry : testing::read_central_directory(archive)) names.push_back(entry.name);
  return names;
}

class BackupArchiveTest : public ::testing::Test {
 protected:
  LedgerFixture ledger{LedgerFixture::Kdf::kCheap};
  testing::TempDir outside;

  // Goes through command dispatch, as the page would, so answers are JSON or error text.
  testing::Reply backup_to(const fs::path& dest) { return call_command(ledger.app(), "backup_local", {{"dest", dest.string()}}); }
};

TEST_F(BackupArchiveTest, ArchiveHoldsManifestVaultDatabaseAndBlobsInOrder) {
  fs::create_directories(ledger.data_dir() / "docs");
  std::ofstream(ledger.data_dir() / "docs" / "0f8e2c1a-9b7d-4c3e-8a6f-1234567890ab.bin") << "sealed blob";
  // Neither of these matches the blob name pattern, so neither reaches the archive.
  std::ofstream(ledger.data_dir() / "docs" / "notes.txt") << "not a blob";
  std::ofstream(ledger.data_dir() / "docs" / ".DS_Store") << "system file";

  std::string database = testing::read_file_text(ledger.data_dir() / "corvane.db");
  std::string vault = testing::read_file_text(ledger.data_dir() / "corvane.json");
  // A destination whose parent folders do not exist yet; the backup creates them.
  fs::path dest = outside.path() / "nested" / "folder" / "backup.zip";
  auto size = backup_to(dest);
  ASSERT_TRUE(size.has_value()) << size.error();
  // The answer is the archive's size in bytes, equal to the file on disk.
  EXPECT_EQ(size->get<std::uint64_t>(), fs::file_size(dest));
  EXPECT_FALSE(fs::exists(dest.string() + ".part"));

  EXPECT_EQ(entry_names(dest), (std::vector<std::string>{"manifest.json", "corvane.json", "corvane.db",
                                                         "docs/0f8e2c1a-9b7d-4c3e-8a6f-1234567890ab.bin"}));
  for (const auto& entry : testing::read_central_directory(dest)) {
    // Every entry must carry the same header fields: deflate, a fixed date and zero time, Unix as
    // the maker, and mode 0100644, a regular file readable by all and writable by its owner.
    EXPECT_EQ(entry.method, 8) << entry.name << ": deflate";
    EXPECT_EQ(entry.dos_date, 0x0021) << entry.name;
    EXPECT_EQ(entry.dos_time, 0) << entry.name;
    EXPECT_EQ(entry.made_by_system, 3) << entry.name << ": Unix";
    EXPECT_EQ(entry.external_attributes >> 16, 0100644u) << entry.name;
  }
  // Compared with the files as they were: recording last_backup_at afterwards
  // changes the database file.
  EXPECT_EQ(testing::read_zip_entry(dest, "corvane.db"), database);
  EXPECT_EQ(testing::read_zip_entry(dest, "corvane.json"), vault);
  // The system unzip tool tests every entry; a return of 0 means it found no errors.
  EXPECT_EQ(std::system(("unzip -tq '" + dest.string() + "' > /dev/null").c_str()), 0);
}

TEST_F(BackupArchiveTest, ManifestCountsTheLedgerAndLocalBackupIsRecorded) {
  ledger.execute("INSERT INTO members(id, name) VALUES (1, 'Asha'), (2, 'Ravi')");
  // Instrument 4 gets no transactions, so it is not counted as a holding.
  ledger.execute("INSERT INTO instruments(id, kind, name) VALUES (1,'mf','A'), (2,'mf','B'), (3,'stock','C'), (4,'etf','D')");
  ledger.execute(
      "INSERT INTO transactions(instrument_id, member_id, date, type) VALUES "
      "(1,1,'2024-01-01','buy'), (1,2,'2024-01-02','buy'), (2,1,'2024-01-03','buy'), (3,1,'2024-01-04','buy')");
  for (int i = 0; i < 4; ++i) ledger.execute("INSERT INTO assets(type, name) VALUES ('fd', 'Deposit')");

  fs::path dest = outside.path() / "b.zip";
  ASSERT_TRUE(backup_to(dest).has_value());
  auto manifest = parse_manifest(testing::read_zip_entry(dest, "manifest.json"));
  ASSERT_TRUE(manifest.has_value());
  EXPECT_EQ(manifest->app_version, "0.2.0");
  EXPECT_EQ(manifest->schema, current_schema_version());
  EXPECT_EQ(manifest->members, 2);
  EXPECT_EQ(manifest->transactions, 4);
  EXPECT_EQ(manifest->holdings, 7) << "4 assets and 3 instruments with transactions";
  EXPECT_TRUE(manifest->created_at.ends_with("+00:00"));
  EXPECT_FALSE(manifest->computer.empty());
  auto json = nlohmann::json::parse(testing::read_zip_entry(dest, "manifest.json"));
  // The manifest has exactly seven keys, so a field added or dropped fails here.
  EXPECT_EQ(json.size(), 7u);

  auto recorded = ledger.query("SELECT value FROM settings WHERE key = 'last_backup_at'");
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0]["value"], manifest->created_at) << "the fake clock does not move between the two";
}

TEST_F(BackupArchiveTest, WithoutDocsFolderThereAreThreeEntries) {
  fs::path dest = outside.path() / "b.zip";
  ASSERT_TRUE(backup_to(dest).has_value());
  // manifest.json, corvane.json and corvane.db; no docs folder adds no entry.
  EXPECT_EQ(entry_names(dest).size(), 3u);
}

TEST_F(BackupArchiveTest, AFailureHalfWayLeavesTheOldArchiveAndNoPartFile) {
  fs::path dest = outside.path() / "b.zip";
  // An earlier archive at the destination must survive a failed run untouched.
  std::ofstream(dest) << "previous archive";
  // A folder where a blob should be cannot be read as a file.
  fs::create_directories(ledger.data_dir() / "docs" / "abcd.bin");
  auto failed = backup_to(dest);
  ASSERT_FALSE(failed.has_value());
  // The failure answers some text, not an empty error.
  EXPECT_FALSE(failed.error().empty());
  EXPECT_EQ(testing::read_file_text(dest), "previous archive");
  EXPECT_FALSE(fs::exists(dest.string() + ".part"));
}

TEST_F(BackupArchiveTest, LockedLedgerWritesNothing) {
  // Locking leaves the archive nothing to read, and the command answers locked before creating the
  // destination or a part file.
  ASSERT_TRUE(call_command(ledger.app(), "vault_lock").has_value());
  fs::path dest = outside.path() / "b.zip";
  auto failed = backup_to(dest);
  ASSERT_FALSE(failed.has_value());
  EXPECT_EQ(failed.error(), "locked");
  EXPECT_FALSE(fs::exists(dest));
  EXPECT_FALSE(fs::exists(dest.string() + ".part"));
}

TEST_F(BackupArchiveTest, MissingBackupStateGivesSequenceZero) {
  ledger.execute("DROP TABLE backup_state");
  // Called directly with record_local false, so last_backup_at stays unset even on success.
  auto info = make_backup_archive(ledger.state(), ledger.test_app().clock, outside.path() / "b.zip", false);
  ASSERT_TRUE(info.has_value()) << info.error();
  // With the table gone the sequence reads as 0 instead of failing the run.
  EXPECT_EQ(info->seq, 0);
  EXPECT_EQ(ledger.query("SELECT value FROM settings WHERE key = 'last_backup_at'").size(), 0u)
      << "not recorded without record_local";
}

TEST_F(BackupArchiveTest, LeftoversOfKilledRunsForTheSameDestinationAreRemovedAndNothingElse) {
  // Leftovers: the destination name plus .part, alone or followed by a dot and six letters or
  // digits.
  const std::vector<std::string> leftovers{"b.zip.part", "b.zip.part.x7Kq2Z"};
  // Kept: a longer suffix, another destination, seven characters, a dash among them, and a name
  // that only ends with the destination's.
  const std::vector<std::string> kept{"b.zip.partner", "c.zip.part", "b.zip.part.x7Kq2Zz", "b.zip.part.x7-q2Z", "ab.zip.part"};
  for (const auto& name : leftovers) testing::write_file_text(outside.path() / name, "half an archive");
  for (const auto& name : kept) testing::write_file_text(outside.path() / name, "someone else's");
  // A link whose name matches the leftover pattern, pointing at a kept file.
  fs::create_symlink(outside.path() / "c.zip.part", outside.path() / "b.zip.part.L1nk00");

  ASSERT_TRUE(backup_to(outside.path() / "b.zip").has_value());
  for (const auto& name : leftovers) EXPECT_FALSE(fs::exists(outside.path() / name)) << name;
  for (const auto& name : kept) EXPECT_EQ(testing::read_file_text(outside.path() / name), "someone else's") << name;
  EXPECT_TRUE(fs::is_symlink(outside.path() / "b.zip.part.L1nk00")) << "a link is never followed or removed";
}

TEST_F(BackupArchiveTest, ACancelledBackupLeavesNoFileAtAll) {
  // Cancel is set before the call, so the run is cancelled before finishing; record_local is true
  // yet nothing is recorded.
  std::atomic<bool> cancel{true};
  fs::path dest = outside.path() / "b.zip";
  auto info = make_backup_archive(ledger.state(), ledger.test_app().clock, dest, true, &cancel);
  ASSERT_FALSE(info.has_value());
  EXPECT_EQ(info.error(), kCancelledBackup);
  EXPECT_TRUE(fs::is_empty(outside.path())) << "neither the archive nor a part file";
  EXPECT_EQ(ledger.query("SELECT value FROM settings WHERE key = 'last_backup_at'").size(), 0u);
}

// One file name and whether it should count as an unfinished archive.
struct ArchiveNameCase {
  const char* name;
  bool unfinished;
};

class UnfinishedArchiveName : public ::testing::TestWithParam<ArchiveNameCase> {};

TEST_P(UnfinishedArchiveName, TellsOurPartFileAndLibzipsTemporaryFromOtherNames) {
  EXPECT_EQ(is_unfinished_archive_name(GetParam().name), GetParam().unfinished);
}

// The table shows that .ledger-moves.part counts, that a bare .part or .part with a suffix needs a
// name before it, and that the suffix after .part must be exactly six letters or digits.
INSTANTIATE_TEST_SUITE_P(Names, UnfinishedArchiveName,
                         ::testing::Values(ArchiveNameCase{"backup.zip.part", true},
                                           ArchiveNameCase{"backup.zip.part.lg5kzq", true},
                                           ArchiveNameCase{".ledger-moves.part", true},
                                           ArchiveNameCase{".part", false},
                                           ArchiveNameCase{".part.lg5kzq", false},
                                           ArchiveNameCase{"backup.zip.part.lg5kz", false},
                                           ArchiveNameCase{"backup.zip.part.lg5kzqq", false},
                                           ArchiveNameCase{"backup.zip.part.lg_kzq", false},
                                           ArchiveNameCase{"notes.part.txt", false},
                                           ArchiveNameCase{"backup.zip", false}),
                         [](const auto& info) {
                           // Test names are built from the file name with a suffix telling the
                           // expected answer.
                           return testing::case_name(info.param.name) + (info.param.unfinished ? "_unfinished" : "_other");
                         });

}  // namespace
}  // namespace corvane

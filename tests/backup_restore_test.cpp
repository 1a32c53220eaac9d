/*
 * Drives the restore_local command end to end against a target ledger fixture, using zip archives
 * built from a separate source ledger's vault file and encrypted database. Every refusal must
 * answer with one fixed user-facing sentence and leave the target as it was, which
 * expect_target_untouched checks by comparing the database bytes, the unlocked state and the
 * backups folder. A good restore must replace the ledger, leave the vault locked, set the old
 * ledger aside in a pre-restore folder under backups and leave a restore note that the first
 * unlock reads and removes. A ledger that fails to open at that unlock is moved aside and the
 * replaced one put back. Same-second and concurrent restores, start over and wrong passwords after
 * a restore, and validate_archive are also covered.
 */
#include "backup/restore.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "backup/archive_unpacking.h"
#include "backup/archive_validation.h"
#include "backup/restore_note.h"
#include "ledger/schema_migration.h"
#include "support/file_text.h"
#include "support/dispatch.h"
#include "support/ledger_fixture.h"
#include "support/temp_dir.h"
#include "support/zip_bomb.h"
#include "support/zip_fixture.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::call_command;
using testing::LedgerFixture;
using Entries = std::vector<std::pair<std::string, std::string>>;

// Replies are compared with these sentences exactly, so any change to the app's wording must be
// made here too.
constexpr const char* kNotBackup = "That file isn't a Corvane backup";
constexpr const char* kNotEncrypted = "That backup's database is empty or not encrypted, so it can't be restored";
constexpr const char* kNewer = "That backup was made by a newer version of Corvane. Update the app, then restore it.";

// Only the schema varies. The created_at value here is the date
// TheFirstUnlockKnowsTheBackupItCameFrom expects the first unlock to record.
std::string manifest_with_schema(std::int64_t schema) {
  return R"({"app_version":"0.2.0","schema":)" + std::to_string(schema) +
         R"(,"created_at":"2026-01-01T00:00:00+00:00","computer":"pc","members":1,"transactions":0,"holdings":0})";
}

// A zip holding two entries of one name, which no zip writer makes: the
// second entry of each name in `twins` is written under the upper-case form
// of that name, which is then set back in the file's bytes (names are stored
// as they are, and no checksum covers them).
void write_zip_with_twins(const fs::path& path, Entries entries, const std::vector<std::string>& twins) {
  // Holds each twin name once its first entry has been seen, so the first entry keeps its name and
  // only later ones are renamed.
  std::set<std::string> seen;
  for (auto& [name, content] : entries) {
    const bool twin = std::find(twins.begin(), twins.end(), name) != twins.end();
    // Renaming later twins to upper case gives the zip writer distinct names to write.
    if (twin && !seen.insert(name).second) std::transform(name.begin(), name.end(), name.begin(), ::toupper);
  }
  testing::write_zip(path, entries);
  std::string bytes = testing::read_file_text(path);
  for (std::string twin : twins) {
    std::string upper = twin;
    std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
    // Every upper-case occurrence in the whole file is put back, which covers the name in both the
    // local header and the central directory record. Searching resumes one byte on, because the
    // replacement has the same length.
    for (std::size_t at = bytes.find(upper); at != std::string::npos; at = bytes.find(upper, at + 1)) {
      bytes.replace(at, upper.size(), twin);
    }
  }
  // Upper-casing ASCII keeps the length, so every offset recorded in the zip still points at the
  // right bytes after the rewrite.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A linear congruential generator with a fixed seed, so every run produces the same bytes and a
// failure can be repeated.
std::string random_bytes(std::size_t count) {
  std::string bytes(count, '\0');
  std::uint32_t state = 0x9E3779B9u;
  for (char& byte : bytes) {
    state = state * 1664525u + 1013904223u;
    // The top byte of the state is used because the low bits of such a generator repeat after a
    // short cycle.
    byte = static_cast<char>(state >> 24);
  }
  return bytes;
}

// Every file and folder under `root`, relative to it.
std::set<std::string> tree(const fs::path& root) {
  std::set<std::string> paths;
  // Each path is stored relative to root, so two trees taken at different times or places compare
  // as equal sets.
  for (const auto& entry : fs::recursive_directory_iterator(root)) paths.insert(fs::relative(entry.path(), root));
  return paths;
}

// A source ledger whose files the archives are built from: a real vault file
// and a real encrypted database.
class RestoreTest : public ::testing::Test {
 protected:
  // The source and target are two separate ledgers. Members are set up in declaration order, so
  // the file reads below run after both fixtures exist.
  LedgerFixture source{LedgerFixture::Kdf::kCheap};
  LedgerFixture target{LedgerFixture::Kdf::kCheap};
  testing::TempDir outside;
  std::string vault = testing::read_file_text(source.data_dir() / "corvane.json");
  std::string database = testing::read_file_text(source.data_dir() / "corvane.db");
  // The target's database before any restore, used as the proof that a refusal changed nothing and
  // that a set-aside copy holds the replaced ledger.
  std::string target_database = testing::read_file_text(target.data_dir() / "corvane.db");

  fs::path archive(const Entries& entries, const std::vector<std::string>& twins = {}) {
    // The counter gives each archive its own file, and the first one is archive-0.zip, the name
    // HostileNamesNeverWriteOutsideStagingOrTheDataFolder removes from its tree comparison.
    fs::path path = outside.path() / ("archive-" + std::to_string(counter_++) + ".zip");
    write_zip_with_twins(path, entries, twins);
    return path;
  }

  // The reply holds either a value or an error sentence, and the tests read error() only after
  // asserting that it has no value.
  testing::Reply restore(const fs::path& path) { return call_command(target.app(), "restore_local", {{"src", path.string()}}); }

  void expect_target_untouched() {
    EXPECT_EQ(testing::read_file_text(target.data_dir() / "corvane.db"), target_database);
    auto status = call_command(target.app(), "vault_status");
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ((*status)["unlocked"], true);
    // A restore stages and sets aside under backups, so after a refusal that folder must be
    // missing or empty.
    EXPECT_FALSE(fs::exists(target.data_dir() / "backups") && !fs::is_empty(target.data_dir() / "backups"))
        << "no staging or set-aside folder is left behind";
  }

 private:
  int counter_ = 0;
};

struct RefusedCase {
  std::string name;
  // Each case gets the real vault and database, so it can break exactly one thing while the rest
  // of the archive stays valid.
  std::function<Entries(const std::string& vault, const std::string& database)> entries;
  std::string error;
  std::vector<std::string> twins = {};  // names written twice
};

class RefusedArchiveTest : public RestoreTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedArchiveTest, IsRefusedWithItsSentenceAndChangesNothing) {
  auto refused = restore(archive(GetParam().entries(vault, database), GetParam().twins));
  // ASSERT rather than EXPECT, so error() is never read from a reply that succeeded.
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error(), GetParam().error);
  expect_target_untouched();
}

// 16 bytes of the standard SQLite header, with its NUL, plus 4080 zeros make one 4096-byte page
// that opens as an unencrypted database.
const std::string kPlainSqlite = std::string("SQLite format 3\0", 16) + std::string(4080, '\0');

INSTANTIATE_TEST_SUITE_P(
    Archives, RefusedArchiveTest,
    ::testing::Values(
        RefusedCase{"NoDatabase", [](auto& v, auto&) { return Entries{{"corvane.json", v}}; }, kNotBackup},
        RefusedCase{"NoVaultFile", [](auto&, auto& d) { return Entries{{"corvane.db", d}}; }, kNotBackup},
        RefusedCase{"VaultFileUnparsable",
                    [](auto&, auto& d) { return Entries{{"corvane.json", "{\"version\":1}"}, {"corvane.db", d}}; },
                    kNotBackup},
        RefusedCase{"VaultOnlyInsideAFolder",
                    [](auto& v, auto& d) { return Entries{{"old/corvane.json", v}, {"corvane.db", d}}; }, kNotBackup},
        RefusedCase{"PlainDatabase",
                    [](auto& v, auto&) { return Entries{{"corvane.json", v}, {"corvane.db", kPlainSqlite}}; },
                    kNotEncrypted},
        RefusedCase{"PlainDatabaseEvenWithNewerManifest",
                    [](auto& v, auto&) {
                      // The expected sentence is kNotEncrypted and not kNewer, which shows the
                      // encryption check decides before the manifest's schema is looked at.
                      return Entries{{"manifest.json", manifest_with_schema(current_schema_version() + 1)},
                                     {"corvane.json", v},
                                     {"corvane.db", kPlainSqlite}};
                    },
                    kNotEncrypted},
        RefusedCase{"ShortDatabase",
                    [](auto& v, auto&) { return Entries{{"corvane.json", v}, {"corvane.db", "0123456789"}}; },
                    kNotEncrypted},
        // A ledger that cannot open, told before the ledger here is touched.
        RefusedCase{"DatabaseCutShort",
                    [](auto& v, auto& d) { return Entries{{"corvane.json", v}, {"corvane.db", d.substr(0, d.size() - 100)}}; },
                    kLedgerCutShortText},
        RefusedCase{"DatabaseOfHalfAPage",
                    [](auto& v, auto& d) { return Entries{{"corvane.json", v}, {"corvane.db", d.substr(0, 2048)}}; },
                    kLedgerCutShortText},
        RefusedCase{"SecondDatabaseOfRandomBytes",
                    [](auto& v, auto& d) {
                      // Both entries end up named corvane.db through the twins list. The refusal
                      // must come from the repeat itself, whichever copy a reader would take.
                      return Entries{{"corvane.json", v}, {"corvane.db", d}, {"corvane.db", random_bytes(d.size())}};
                    },
                    kTwoLedgersText,
                    {"corvane.db"}},
        RefusedCase{"SecondVaultFile",
                    [](auto& v, auto& d) { return Entries{{"corvane.json", v}, {"corvane.db", d}, {"corvane.json", v}}; },
                    kTwoLedgersText,
                    {"corvane.json"}},
        RefusedCase{"DatabaseUnderBothEditionsNames",
                    [](auto& v, auto& d) { return Entries{{"corvane.json", v}, {"nolt.db", d}, {"corvane.db", d}}; },
                    kTwoLedgersText},
        RefusedCase{"NewerSchema",
                    [](auto& v, auto& d) {
                      // One above the current schema is the smallest value that counts as newer.
                      return Entries{{"manifest.json", manifest_with_schema(current_schema_version() + 1)}, {"corvane.json", v}, {"corvane.db", d}};
                    },
                    kNewer}),
    [](const auto& info) { return info.param.name; });

// Plain text with a .zip name is refused with the same sentence as an archive lacking its ledger
// files.
TEST_F(RestoreTest, BytesThatAreNotAZipAreRefused) {
  fs::path path = outside.path() / "not.zip";
  std::ofstream(path) << "hello, not a zip";
  auto refused = restore(path);
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error(), kNotBackup);
  expect_target_untouched();
}

// Archives that unpack far beyond their size, made on the fly: small on disk,
// each is refused before anything is written, or at the first byte past what
// it states. Zeros do not start like a plain SQLite file, so a database of
// them counts as encrypted.
struct BombCase {
  std::string name;
  bool small_database;  // a database entry of its own beside the bombs
  std::vector<testing::ZipBomb> bombs;
};

class BombTest : public RestoreTest, public ::testing::WithParamInterface<BombCase> {};

// The vault file is real, so the refusal can only come from the size checks.
TEST_P(BombTest, IsRefusedAndLeavesNothing) {
  const fs::path path = outside.path() / "bomb.zip";
  Entries entries{{"corvane.json", vault}};
  // The 'Z' bytes do not start like a plain SQLite file, so this small entry passes the encryption
  // check and leaves the bombs as the only cause of refusal.
  if (GetParam().small_database) entries.emplace_back("corvane.db", std::string(4096, 'Z'));
  testing::write_zip_bomb(path, entries, GetParam().bombs);
  // Keeps the archive below 2 MiB, so the refusal is proven to come from expansion and not from
  // the file's size on disk.
  ASSERT_LT(fs::file_size(path), std::uintmax_t{2} << 20);
  auto refused = restore(path);
  ASSERT_FALSE(refused.has_value());
  // The same sentence covers every bomb case, whether the stated sizes or the bytes actually
  // unpacked exceed the limit.
  EXPECT_EQ(refused.error(), kUnpacksTooLargeText);
  expect_target_untouched();
}

std::vector<testing::ZipBomb> blobs_of_a_mib(int count) {
  std::vector<testing::ZipBomb> blobs;
  // The names match the restorable blob rule, so these entries are ones a restore would unpack
  // into docs.
  for (int n = 0; n < count; ++n) blobs.push_back({"docs/blob-" + std::to_string(n) + ".bin", testing::kZipBombBlock});
  return blobs;
}

// In EntryLongerThanItStates the header states 64 KiB (64 << 10) but the entry unpacks to 64 MiB
// (64 << 20), so only counting the bytes as they are written can catch it.
INSTANTIATE_TEST_SUITE_P(
    Archives, BombTest,
    ::testing::Values(
        // A GiB of zeros in an archive of about a MiB.
        BombCase{"DatabaseOfAGiB", false, {{"corvane.db", std::uint64_t{1} << 30}}},
        // No entry of a MiB expands too far on its own; together they are
        // hundreds of times the archive.
        BombCase{"EntriesThatExpandTooFarTogether", true, blobs_of_a_mib(8)},
        BombCase{"EntryLongerThanItStates",
                 false,
                 {{"corvane.db", std::uint64_t{64} << 20, /*stated_size=*/std::uint64_t{64} << 10}}}),
    [](const auto& info) { return info.param.name; });

TEST_F(RestoreTest, AMissingFileSaysSoInTheAppsWords) {
  auto refused = restore(outside.path() / "missing.zip");
  ASSERT_FALSE(refused.has_value());
  // The system's error text is given in parentheses after the app's own sentence.
  EXPECT_EQ(refused.error(), "That backup file can't be opened (No such file or directory).");
}

// A FIFO would never answer a read; a folder is no file. Both are refused
// before anything waits on them.
TEST_F(RestoreTest, ASourceThatIsNotARegularFileIsRefusedAtOnce) {
  const fs::path fifo = outside.path() / "backup.zip";
  // Placing the FIFO where an archive would be means only the file's type can lead to its refusal.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Run on another thread, so a restore that blocks on the FIFO shows up as a timeout instead of
  // hanging the test.
  auto answered = std::async(std::launch::async, [&] { return restore(fifo); });
  if (answered.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    // Release the waiting read, so the test ends with its failure.
    const int writer = ::open(fifo.c_str(), O_RDWR);
    ::close(writer);
    // FAIL returns from the test, so the refused reply is never read after a timeout.
    FAIL() << "restore_local waited on a FIFO";
  }
  auto refused = answered.get();
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error(), kNotBackup);

  // The temporary folder itself is passed as the source.
  auto folder = restore(outside.path());
  ASSERT_FALSE(folder.has_value());
  EXPECT_EQ(folder.error(), kNotBackup);
  expect_target_untouched();
}

TEST_F(RestoreTest, AGoodArchiveRestoresLockedAndSetsTheOldLedgerAside) {
  std::string blob = "sealed document bytes";
  // Besides the good blob this holds a folder entry, a name with an underscore and a nested name.
  // The last two break the blob name rule and must not appear in docs.
  auto restored = restore(archive({{"manifest.json", manifest_with_schema(9)},
                                   {"corvane.json", vault},
                                   {"corvane.db", database},
                                   {"docs/", ""},
                                   {"docs/0f8e2c1a-9b7d-4c3e-8a6f-1234567890ab.bin", blob},
                                   {"docs/bad_name.bin", "skipped"},
                                   {"docs/deeper/abcd.bin", "skipped"}}));
  ASSERT_TRUE(restored.has_value()) << restored.error();
  // A restore that replaced a ledger answers with the path of the folder the old ledger was set
  // aside in.
  fs::path folder = restored->get<std::string>();
  EXPECT_EQ(folder.parent_path(), target.data_dir() / "backups");
  EXPECT_TRUE(folder.filename().string().starts_with("pre-restore-"));
  EXPECT_EQ(testing::read_file_text(folder / "corvane.db"), target_database) << "the replaced ledger is kept";

  EXPECT_EQ(testing::read_file_text(target.data_dir() / "corvane.db"), database);
  EXPECT_EQ(testing::read_file_text(target.data_dir() / "corvane.json"), vault);
  EXPECT_EQ(tree(target.data_dir() / "docs"), (std::set<std::string>{"0f8e2c1a-9b7d-4c3e-8a6f-1234567890ab.bin"}));
  // The restore leaves this marker in the data folder.
  EXPECT_TRUE(fs::exists(target.data_dir() / ".nolt-migration-done"));
  for (const auto& entry : fs::directory_iterator(target.data_dir() / "backups")) {
    EXPECT_FALSE(entry.path().filename().string().starts_with("staging-")) << "staging is removed";
  }

  auto status = call_command(target.app(), "vault_status");
  EXPECT_EQ((*status)["exists"], true);
  // The restored vault starts locked, and the restoring flag is cleared once the command returns.
  EXPECT_EQ((*status)["unlocked"], false);
  EXPECT_FALSE(target.state().restoring.load());
  // Both fixtures share kPassword, so the source's vault unlocks in the target.
  auto unlocked = call_command(target.app(), "vault_unlock", {{"password", LedgerFixture::kPassword}});
  EXPECT_TRUE(unlocked.has_value()) << unlocked.error();
}

TEST_F(RestoreTest, FormerEditionNamesAndNoManifestRestoreWithAnEmptyDocsFolder) {
  // The nolt names are read as the ledger's files and written under the corvane names. With no
  // manifest the archive is still accepted.
  auto restored = restore(archive({{"nolt.json", vault}, {"nolt.db", database}}));
  ASSERT_TRUE(restored.has_value()) << restored.error();
  EXPECT_EQ(testing::read_file_text(target.data_dir() / "corvane.db"), database);
  EXPECT_EQ(testing::read_file_text(target.data_dir() / "corvane.json"), vault);
  EXPECT_TRUE(fs::is_directory(target.data_dir() / "docs"));
  EXPECT_TRUE(fs::is_empty(target.data_dir() / "docs"));
}

TEST_F(RestoreTest, HostileNamesNeverWriteOutsideStagingOrTheDataFolder) {
  fs::path victim_dir = outside.path() / "victim";
  fs::create_directories(victim_dir);
  auto before_outside = tree(outside.path());
  // The manifest here is not JSON, yet the restore succeeds: an unparsable manifest is ignored
  // rather than refused.
  auto restored = restore(archive({{"corvane.json", vault},
                                   {"corvane.db", database},
                                   {"../../escape.bin", "x"},
                                   {"docs/../../../escape.bin", "x"},
                                   {"/tmp/absolute-corvane-test.bin", "x"},
                                   {"docs/..\\..\\win.bin", "x"},
                                   {"manifest.json", "not json at all"}}));
  ASSERT_TRUE(restored.has_value()) << restored.error();
  auto after_outside = tree(outside.path());
  // The archive written for this test is the only file allowed to be new outside the data folder.
  after_outside.erase("archive-0.zip");
  EXPECT_EQ(after_outside, before_outside);
  EXPECT_FALSE(fs::exists("/tmp/absolute-corvane-test.bin"));
  // The backslash name is refused like the others, so docs stays empty.
  EXPECT_TRUE(fs::is_empty(target.data_dir() / "docs"));
  for (const auto& path : tree(target.data_dir())) {
    EXPECT_EQ(path.find("escape"), std::string::npos) << path;
  }
}

TEST_F(RestoreTest, ManifestSchemaEdges) {
  // Schema 10 is accepted, so the current schema is at least 10. A negative schema is not refused
  // either, since only newer schemas are.
  for (int schema : {9, 10, -1}) {
    target.test_app().clock.advance(std::chrono::seconds(1));  // a set-aside folder of its own
    auto restored = restore(archive({{"manifest.json", manifest_with_schema(schema)}, {"corvane.json", vault}, {"corvane.db", database}}));
    EXPECT_TRUE(restored.has_value()) << schema << ": " << restored.error();
  }
}

TEST_F(RestoreTest, TwoRestoresInOneSecondEachSetAsideIntoAFolderOfTheirOwn) {
  auto first = restore(archive({{"corvane.json", vault}, {"corvane.db", database}}));
  ASSERT_TRUE(first.has_value()) << first.error();
  // The fake clock has not moved: the second restore's folder takes a suffix.
  auto second = restore(archive({{"corvane.json", vault}, {"corvane.db", database}}));
  ASSERT_TRUE(second.has_value()) << second.error();
  const fs::path first_folder = first->get<std::string>();
  const fs::path second_folder = second->get<std::string>();
  // With the fake clock unchanged, both folder names come from the same second, and the second
  // takes the suffix -2.
  EXPECT_EQ(second_folder, fs::path(first_folder.string() + "-2"));
  EXPECT_EQ(testing::read_file_text(first_folder / "corvane.db"), target_database) << "the first set-aside survives";
  EXPECT_EQ(testing::read_file_text(second_folder / "corvane.db"), database) << "the first restore's ledger";
  EXPECT_TRUE(fs::exists(second_folder / kRestoreNoteName)) << "with the note that goes with it";
  EXPECT_EQ(testing::read_file_text(target.data_dir() / "corvane.db"), database);
  // The flag is cleared after each of the back-to-back restores.
  EXPECT_FALSE(target.state().restoring.load());
}

TEST_F(RestoreTest, TwoRestoresAtOnceBothFinishAndKeepEveryLedger) {
  // Emptying the data folder first means exactly one of the two restores finds nothing to replace.
  ASSERT_TRUE(call_command(target.app(), "vault_start_over"));
  const fs::path first = archive({{"corvane.json", vault}, {"corvane.db", database}});
  const fs::path second = archive({{"corvane.json", vault}, {"corvane.db", target_database}});
  auto one = std::async(std::launch::async, [&] { return restore(first); });
  auto other = std::async(std::launch::async, [&] { return restore(second); });
  // Both futures are collected before any assertion, so neither thread is left running when one
  // fails.
  auto answers = std::vector{one.get(), other.get()};
  ASSERT_TRUE(answers[0].has_value()) << answers[0].error();
  ASSERT_TRUE(answers[1].has_value()) << answers[1].error();
  // One found the data folder empty; the other set the first one's ledger aside.
  const auto& replacing = answers[0]->is_null() ? answers[1] : answers[0];
  ASSERT_TRUE(replacing->is_string());
  const std::string kept = testing::read_file_text(fs::path(replacing->get<std::string>()) / "corvane.db");
  const std::string here = testing::read_file_text(target.data_dir() / "corvane.db");
  // Comparing as sets passes whichever restore finished last, while proving that neither ledger
  // was lost.
  EXPECT_EQ(std::set({kept, here}), std::set({database, target_database}));
}

std::string last_backup_at(LedgerFixture& ledger) {
  auto rows = ledger.query("SELECT value FROM settings WHERE key = 'last_backup_at'");
  // An empty string stands for no row, so a missing setting and a mismatch fail the same way.
  return rows.empty() ? "" : rows[0]["value"].get<std::string>();
}

// The archive's ledger never holds the date of the backup it is in; its
// manifest does, and the first unlock records it.
TEST_F(RestoreTest, TheFirstUnlockKnowsTheBackupItCameFrom) {
  // The manifest's created_at is the date this restore's note carries to the first unlock.
  auto restored = restore(archive({{"manifest.json", manifest_with_schema(9)}, {"corvane.json", vault}, {"corvane.db", database}}));
  ASSERT_TRUE(restored.has_value()) << restored.error();
  EXPECT_TRUE(fs::exists(target.data_dir() / kRestoreNoteName));
  auto unlocked = call_command(target.app(), "vault_unlock", {{"password", LedgerFixture::kPassword}});
  ASSERT_TRUE(unlocked.has_value()) << unlocked.error();
  // The date recorded is the manifest's created_at, since the archive's ledger holds no such
  // setting.
  EXPECT_EQ(last_backup_at(target), "2026-01-01T00:00:00+00:00");
  EXPECT_FALSE(fs::exists(target.data_dir() / kRestoreNoteName)) << "told once";

  // A ledger that knows a later backup of its own keeps it.
  target.execute("INSERT INTO settings(key, value) VALUES('last_backup_at', '2026-03-01T00:00:00+00:00') "
                 "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  // The target's ledger after the insert, which is then restored with the earlier manifest date.
  const std::string later = testing::read_file_text(target.data_dir() / "corvane.db");
  // A new second gives this restore a set-aside folder of its own.
  target.test_app().clock.advance(std::chrono::seconds(1));
  ASSERT_TRUE(restore(archive({{"manifest.json", manifest_with_schema(9)}, {"corvane.json", vault}, {"corvane.db", later}})));
  ASSERT_TRUE(call_command(target.app(), "vault_unlock", {{"password", LedgerFixture::kPassword}}));
  EXPECT_EQ(last_backup_at(target), "2026-03-01T00:00:00+00:00");
}

// Into a data folder with no ledger (after a start over): nothing is
// replaced, so no folder is made and none is told.
TEST_F(RestoreTest, IntoAnEmptyDataFolderReplacesNothingAndMakesNoFolder) {
  ASSERT_TRUE(call_command(target.app(), "vault_start_over"));
  const std::set<std::string> backups_before = tree(target.data_dir() / "backups");
  auto restored = restore(archive({{"corvane.json", vault}, {"corvane.db", database}}));
  ASSERT_TRUE(restored.has_value()) << restored.error();
  // A null answer means nothing was set aside, so there is no folder path to return.
  EXPECT_TRUE(restored->is_null());
  EXPECT_EQ(tree(target.data_dir() / "backups"), backups_before) << "no pre-restore folder";
  EXPECT_TRUE(call_command(target.app(), "vault_unlock", {{"password", LedgerFixture::kPassword}}));
}

// Staged ledgers that pass every check made without the password but do not
// open with the key their vault file unseals: the first unlock puts back
// what the restore replaced.
struct UnopenableCase {
  std::string name;
  std::function<std::string(const std::string& source_database, const std::string& target_database)> database;
};

class UnopenableLedgerTest : public RestoreTest, public ::testing::WithParamInterface<UnopenableCase> {};

TEST_P(UnopenableLedgerTest, IsSetAsideAtTheFirstUnlockAndTheReplacedLedgerPutBack) {
  // A marker row, so the query at the end can prove the ledger put back is this one.
  target.execute("INSERT INTO settings(key, value) VALUES('family_name', 'The ledger here')");
  // Read after the insert, so the put-back is compared with the ledger that holds the marker.
  const std::string here = testing::read_file_text(target.data_dir() / "corvane.db");
  const std::string staged = GetParam().database(database, here);
  auto restored = restore(archive({{"corvane.json", vault}, {"corvane.db", staged}}));
  ASSERT_TRUE(restored.has_value()) << restored.error();
  // The pre-restore folder, which the put-back must empty.
  const fs::path replaced = restored->get<std::string>();

  auto refused = call_command(target.app(), "vault_unlock", {{"password", LedgerFixture::kPassword}});
  ASSERT_FALSE(refused.has_value());
  // The first unlock fails, puts the replaced ledger back, removes the note and keeps the staged
  // ledger in an unreadable-backup- folder.
  EXPECT_EQ(refused.error(), kBackupUnreadablePutBackText);
  EXPECT_EQ(testing::read_file_text(target.data_dir() / "corvane.db"), here);
  EXPECT_FALSE(fs::exists(target.data_dir() / kRestoreNoteName));
  EXPECT_FALSE(fs::exists(replaced)) << "emptied by the put-back";
  fs::path unreadable;
  for (const auto& entry : fs::directory_iterator(target.data_dir() / "backups")) {
    if (entry.path().filename().string().starts_with("unreadable-backup-")) unreadable = entry.path();
  }
  ASSERT_FALSE(unreadable.empty()) << "the restored ledger is kept, not deleted";
  EXPECT_EQ(testing::read_file_text(unreadable / "corvane.db"), staged);

  // The second unlock opens the ledger put back, with the same password the target always had.
  auto unlocked = call_command(target.app(), "vault_unlock", {{"password", LedgerFixture::kPassword}});
  ASSERT_TRUE(unlocked.has_value()) << unlocked.error();
  EXPECT_EQ(target.query("SELECT value FROM settings WHERE key = 'family_name'")[0]["value"], "The ledger here");
}

// Each case passes the checks made without the password. The target's own database has a header
// that is not plain SQLite, the single 4096-byte page is whole, unlike the 2048-byte and
// 100-bytes-short cases that were refused, and random pages do not start like a plain SQLite file.
INSTANTIATE_TEST_SUITE_P(
    Archives, UnopenableLedgerTest,
    ::testing::Values(
        // Another ledger's database beside this vault file.
        UnopenableCase{"DatabaseOfAnotherLedger", [](auto&, auto& here) { return here; }},
        // Whole pages, but not all of them.
        UnopenableCase{"CutShortAtAPageBoundary", [](auto& source, auto&) { return source.substr(0, 4096); }},
        UnopenableCase{"PagesOfRandomBytes", [](auto&, auto&) { return random_bytes(3 * 4096); }}),
    [](const auto& info) { return info.param.name; });

TEST_F(RestoreTest, AnUnopenableLedgerRestoredIntoAnEmptyDataFolderIsSetAsideAlone) {
  ASSERT_TRUE(call_command(target.app(), "vault_start_over"));
  // The target's own database beside the source's vault does not open with the key that vault
  // unseals.
  auto restored = restore(archive({{"corvane.json", vault}, {"corvane.db", target_database}}));
  ASSERT_TRUE(restored.has_value()) << restored.error();
  auto refused = call_command(target.app(), "vault_unlock", {{"password", LedgerFixture::kPassword}});
  ASSERT_FALSE(refused.has_value());
  // With nothing to put back, the ledger is only set aside, which leaves no vault and lets a new
  // one be created.
  EXPECT_EQ(refused.error(), kBackupUnreadableSetAsideText);
  EXPECT_EQ((*call_command(target.app(), "vault_status"))["exists"], false);
  auto created = call_command(target.app(), "vault_create", {{"password", "another long password"}});
  EXPECT_TRUE(created.has_value()) << created.error();
}

// The note goes where its ledger goes: a start over before the first unlock
// takes it along, so a new ledger made here is never taken for a restore.
TEST_F(RestoreTest, AStartOverBeforeTheFirstUnlockTakesTheNoteAlong) {
  ASSERT_TRUE(restore(archive({{"corvane.json", vault}, {"corvane.db", target_database}})));
  // Start over answers with the folder its ledger was moved to, and the restore note must have
  // gone with it.
  auto folder = call_command(target.app(), "vault_start_over");
  ASSERT_TRUE(folder.has_value()) << folder.error();
  EXPECT_TRUE(fs::exists(fs::path(folder->get<std::string>()) / kRestoreNoteName));
  ASSERT_TRUE(call_command(target.app(), "vault_create", {{"password", "another long password"}}));
  ASSERT_TRUE(call_command(target.app(), "vault_lock"));
  // The new vault unlocks normally, which shows no note was left for it to mistake for a restore.
  auto unlocked = call_command(target.app(), "vault_unlock", {{"password", "another long password"}});
  EXPECT_TRUE(unlocked.has_value()) << unlocked.error();
}

// A wrong password proves nothing about the ledger: it stays, to be tried again.
TEST_F(RestoreTest, AWrongPasswordAfterARestorePutsNothingBack) {
  ASSERT_TRUE(restore(archive({{"corvane.json", vault}, {"corvane.db", database}})));
  auto refused = call_command(target.app(), "vault_unlock", {{"password", "not the password"}});
  ASSERT_FALSE(refused.has_value());
  // The ledger and its note both stay, so the next unlock with the right password still runs the
  // first-unlock steps.
  EXPECT_EQ(refused.error(), "Wrong password");
  EXPECT_EQ(testing::read_file_text(target.data_dir() / "corvane.db"), database);
  EXPECT_TRUE(fs::exists(target.data_dir() / kRestoreNoteName));
}

TEST(ValidateArchive, AnswersTheManifestWhenPresent) {
  LedgerFixture ledger{LedgerFixture::Kdf::kCheap};
  testing::TempDir outside;
  fs::path path = outside.path() / "a.zip";
  // Written with write_zip directly, so no entry is repeated.
  testing::write_zip(path, {{"manifest.json", manifest_with_schema(7)},
                            {"corvane.json", testing::read_file_text(ledger.data_dir() / "corvane.json")},
                            {"corvane.db", testing::read_file_text(ledger.data_dir() / "corvane.db")}});
  auto valid = validate_archive(path);
  ASSERT_TRUE(valid.has_value()) << valid.error();
  // The outer value means the archive is valid, and the inner one means it holds a manifest.
  ASSERT_TRUE(valid->has_value());
  // The schema comes back as written, even though it is below the current one.
  EXPECT_EQ((*valid)->schema, 7);
}

}  // namespace
}  // namespace corvane

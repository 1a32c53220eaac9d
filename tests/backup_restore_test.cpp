#include "backup/restore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "backup/archive_unpacking.h"
#include "backup/archive_validation.h"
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

constexpr const char* kNotBackup = "That file isn't a Corvane backup";
constexpr const char* kNotEncrypted = "That backup's database is empty or not encrypted, so it can't be restored";
constexpr const char* kNewer = "That backup was made by a newer version of Corvane. Update the app, then restore it.";

std::string manifest_with_schema(std::int64_t schema) {
  return R"({"app_version":"0.2.0","schema":)" + std::to_string(schema) +
         R"(,"created_at":"2026-01-01T00:00:00+00:00","computer":"pc","members":1,"transactions":0,"holdings":0})";
}

// Every file and folder under `root`, relative to it.
std::set<std::string> tree(const fs::path& root) {
  std::set<std::string> paths;
  for (const auto& entry : fs::recursive_directory_iterator(root)) paths.insert(fs::relative(entry.path(), root));
  return paths;
}

// A source ledger whose files the archives are built from: a real vault file
// and a real encrypted database.
class RestoreTest : public ::testing::Test {
 protected:
  LedgerFixture source{LedgerFixture::Kdf::kCheap};
  LedgerFixture target{LedgerFixture::Kdf::kCheap};
  testing::TempDir outside;
  std::string vault = testing::read_file_text(source.data_dir() / "corvane.json");
  std::string database = testing::read_file_text(source.data_dir() / "corvane.db");
  std::string target_database = testing::read_file_text(target.data_dir() / "corvane.db");

  fs::path archive(const Entries& entries) {
    fs::path path = outside.path() / ("archive-" + std::to_string(counter_++) + ".zip");
    testing::write_zip(path, entries);
    return path;
  }

  testing::Reply restore(const fs::path& path) { return call_command(target.app(), "restore_local", {{"src", path.string()}}); }

  void expect_target_untouched() {
    EXPECT_EQ(testing::read_file_text(target.data_dir() / "corvane.db"), target_database);
    auto status = call_command(target.app(), "vault_status");
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ((*status)["unlocked"], true);
    EXPECT_FALSE(fs::exists(target.data_dir() / "backups") && !fs::is_empty(target.data_dir() / "backups"))
        << "no staging or set-aside folder is left behind";
  }

 private:
  int counter_ = 0;
};

struct RefusedCase {
  std::string name;
  std::function<Entries(const std::string& vault, const std::string& database)> entries;
  std::string error;
};

class RefusedArchiveTest : public RestoreTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedArchiveTest, IsRefusedWithItsSentenceAndChangesNothing) {
  auto refused = restore(archive(GetParam().entries(vault, database)));
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error(), GetParam().error);
  expect_target_untouched();
}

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
                      return Entries{{"manifest.json", manifest_with_schema(current_schema_version() + 1)},
                                     {"corvane.json", v},
                                     {"corvane.db", kPlainSqlite}};
                    },
                    kNotEncrypted},
        RefusedCase{"ShortDatabase",
                    [](auto& v, auto&) { return Entries{{"corvane.json", v}, {"corvane.db", "0123456789"}}; },
                    kNotEncrypted},
        RefusedCase{"NewerSchema",
                    [](auto& v, auto& d) {
                      return Entries{{"manifest.json", manifest_with_schema(current_schema_version() + 1)}, {"corvane.json", v}, {"corvane.db", d}};
                    },
                    kNewer}),
    [](const auto& info) { return info.param.name; });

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

TEST_P(BombTest, IsRefusedAndLeavesNothing) {
  const fs::path path = outside.path() / "bomb.zip";
  Entries entries{{"corvane.json", vault}};
  if (GetParam().small_database) entries.emplace_back("corvane.db", std::string(4096, 'Z'));
  testing::write_zip_bomb(path, entries, GetParam().bombs);
  ASSERT_LT(fs::file_size(path), std::uintmax_t{2} << 20);
  auto refused = restore(path);
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error(), kUnpacksTooLargeText);
  expect_target_untouched();
}

std::vector<testing::ZipBomb> blobs_of_a_mib(int count) {
  std::vector<testing::ZipBomb> blobs;
  for (int n = 0; n < count; ++n) blobs.push_back({"docs/blob-" + std::to_string(n) + ".bin", testing::kZipBombBlock});
  return blobs;
}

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

TEST_F(RestoreTest, AMissingFileAnswersTheSystemText) {
  auto refused = restore(outside.path() / "missing.zip");
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error(), "No such file or directory");
}

TEST_F(RestoreTest, AGoodArchiveRestoresLockedAndSetsTheOldLedgerAside) {
  std::string blob = "sealed document bytes";
  auto restored = restore(archive({{"manifest.json", manifest_with_schema(9)},
                                   {"corvane.json", vault},
                                   {"corvane.db", database},
                                   {"docs/", ""},
                                   {"docs/0f8e2c1a-9b7d-4c3e-8a6f-1234567890ab.bin", blob},
                                   {"docs/bad_name.bin", "skipped"},
                                   {"docs/deeper/abcd.bin", "skipped"}}));
  ASSERT_TRUE(restored.has_value()) << restored.error();
  fs::path folder = restored->get<std::string>();
  EXPECT_EQ(folder.parent_path(), target.data_dir() / "backups");
  EXPECT_TRUE(folder.filename().string().starts_with("pre-restore-"));
  EXPECT_EQ(testing::read_file_text(folder / "corvane.db"), target_database) << "the replaced ledger is kept";

  EXPECT_EQ(testing::read_file_text(target.data_dir() / "corvane.db"), database);
  EXPECT_EQ(testing::read_file_text(target.data_dir() / "corvane.json"), vault);
  EXPECT_EQ(tree(target.data_dir() / "docs"), (std::set<std::string>{"0f8e2c1a-9b7d-4c3e-8a6f-1234567890ab.bin"}));
  EXPECT_TRUE(fs::exists(target.data_dir() / ".nolt-migration-done"));
  for (const auto& entry : fs::directory_iterator(target.data_dir() / "backups")) {
    EXPECT_FALSE(entry.path().filename().string().starts_with("staging-")) << "staging is removed";
  }

  auto status = call_command(target.app(), "vault_status");
  EXPECT_EQ((*status)["exists"], true);
  EXPECT_EQ((*status)["unlocked"], false);
  EXPECT_FALSE(target.state().restoring.load());
  auto unlocked = call_command(target.app(), "vault_unlock", {{"password", LedgerFixture::kPassword}});
  EXPECT_TRUE(unlocked.has_value()) << unlocked.error();
}

TEST_F(RestoreTest, FormerEditionNamesAndNoManifestRestoreWithAnEmptyDocsFolder) {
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
  auto restored = restore(archive({{"corvane.json", vault},
                                   {"corvane.db", database},
                                   {"../../escape.bin", "x"},
                                   {"docs/../../../escape.bin", "x"},
                                   {"/tmp/absolute-corvane-test.bin", "x"},
                                   {"docs/..\\..\\win.bin", "x"},
                                   {"manifest.json", "not json at all"}}));
  ASSERT_TRUE(restored.has_value()) << restored.error();
  auto after_outside = tree(outside.path());
  after_outside.erase("archive-0.zip");
  EXPECT_EQ(after_outside, before_outside);
  EXPECT_FALSE(fs::exists("/tmp/absolute-corvane-test.bin"));
  EXPECT_TRUE(fs::is_empty(target.data_dir() / "docs"));
  for (const auto& path : tree(target.data_dir())) {
    EXPECT_EQ(path.find("escape"), std::string::npos) << path;
  }
}

TEST_F(RestoreTest, ManifestSchemaEdges) {
  for (int schema : {9, 10, -1}) {
    target.test_app().clock.advance(std::chrono::seconds(1));  // a set-aside folder of its own
    auto restored = restore(archive({{"manifest.json", manifest_with_schema(schema)}, {"corvane.json", vault}, {"corvane.db", database}}));
    EXPECT_TRUE(restored.has_value()) << schema << ": " << restored.error();
  }
}

TEST_F(RestoreTest, TwoRestoresInOneSecondNeverReplaceWhatWasSetAside) {
  auto first = restore(archive({{"corvane.json", vault}, {"corvane.db", database}}));
  ASSERT_TRUE(first.has_value()) << first.error();
  // The fake clock has not moved: the second restore gets the same folder name.
  auto second = restore(archive({{"corvane.json", vault}, {"corvane.db", database}}));
  ASSERT_FALSE(second.has_value());
  EXPECT_EQ(second.error(), "File exists");
  fs::path folder = first->get<std::string>();
  EXPECT_EQ(testing::read_file_text(folder / "corvane.db"), target_database) << "the first set-aside ledger survives";
  EXPECT_EQ(testing::read_file_text(target.data_dir() / "corvane.db"), database) << "nothing was moved away";
  EXPECT_FALSE(target.state().restoring.load());
}

TEST(ValidateArchive, AnswersTheManifestWhenPresent) {
  LedgerFixture ledger{LedgerFixture::Kdf::kCheap};
  testing::TempDir outside;
  fs::path path = outside.path() / "a.zip";
  testing::write_zip(path, {{"manifest.json", manifest_with_schema(7)},
                            {"corvane.json", testing::read_file_text(ledger.data_dir() / "corvane.json")},
                            {"corvane.db", testing::read_file_text(ledger.data_dir() / "corvane.db")}});
  auto valid = validate_archive(path);
  ASSERT_TRUE(valid.has_value()) << valid.error();
  ASSERT_TRUE(valid->has_value());
  EXPECT_EQ((*valid)->schema, 7);
}

}  // namespace
}  // namespace corvane

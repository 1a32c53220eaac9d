// Blobs that no document row names are removed when the ledger opens; what a
// row or a page's open dialog still needs, and a set-aside ledger's blobs,
// stay.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "runtime/data_folder.h"
#include "support/dispatch.h"
#include "support/ledger_fixture.h"
#include "util/uuid.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::call_command;
using testing::LedgerFixture;

// A blob as a killed doc_store of an earlier run left it: cut off half-way.
fs::path leave_blob(const fs::path& folder) {
  fs::create_directories(folder);
  const fs::path blob = folder / (new_uuid_text() + ".bin");
  std::ofstream(blob, std::ios::binary) << "half a blob";
  return blob;
}

void add_row(LedgerFixture& ledger, const std::string& blob_id) {
  ledger.execute(
      "INSERT INTO documents(category, title, file_name, blob_id) VALUES('identity', 'PAN', 'pan.pdf', ?)",
      json::array({blob_id}));
}

void lock_and_unlock(LedgerFixture& ledger) {
  ASSERT_TRUE(call_command(ledger.app(), "vault_lock"));
  ASSERT_TRUE(call_command(ledger.app(), "vault_unlock", {{"password", LedgerFixture::kPassword}}));
}

// A blob doc_store wrote whose row the page has not written yet.
fs::path store_without_row(LedgerFixture& ledger) {
  const fs::path source = ledger.data_dir().parent_path() / "pan.pdf";
  std::ofstream(source) << "%PDF-1.4 a scan";
  auto stored = call_command(ledger.app(), "doc_store", {{"path", source.string()}});
  EXPECT_TRUE(stored) << stored.error();
  fs::remove(source);
  const std::string id = stored ? (*stored)["blob_id"].get<std::string>() : "";
  return ledger.data_dir() / kDocsFolderName / (id + ".bin");
}

struct OrphanCase {
  const char* name;
  // Makes the blob and answers its path.
  std::function<fs::path(LedgerFixture&)> arrange;
  // Locked before it opens again; else unlocked again while open, as a
  // second page that missed the first one's unlock does.
  bool locked_between;
  bool kept;
};

class OrphanedBlobs : public ::testing::TestWithParam<OrphanCase> {};

TEST_P(OrphanedBlobs, AreRemovedOnceTheLedgerOpens) {
  LedgerFixture ledger(LedgerFixture::Kdf::kCheap);
  const fs::path blob = GetParam().arrange(ledger);
  ASSERT_TRUE(fs::exists(blob));
  if (GetParam().locked_between) {
    lock_and_unlock(ledger);
  } else {
    ASSERT_TRUE(call_command(ledger.app(), "vault_unlock", {{"password", LedgerFixture::kPassword}}));
  }
  EXPECT_EQ(fs::exists(blob), GetParam().kept) << blob;
}

INSTANTIATE_TEST_SUITE_P(
    Table, OrphanedBlobs,
    ::testing::Values(
        OrphanCase{"BlobWithoutARow", [](LedgerFixture& ledger) { return leave_blob(ledger.data_dir() / kDocsFolderName); },
                   true, false},
        OrphanCase{"BlobNamedByARow",
                   [](LedgerFixture& ledger) {
                     const fs::path blob = leave_blob(ledger.data_dir() / kDocsFolderName);
                     add_row(ledger, blob.stem().string());
                     return blob;
                   },
                   true, true},
        OrphanCase{"BlobStoredBeforeALockThatCutItsDialogOff", store_without_row, true, false},
        OrphanCase{"BlobStoredWhileOpenWhoseRowIsNotWrittenYet", store_without_row, false, true},
        OrphanCase{"SetAsideLedgersBlob",
                   [](LedgerFixture& ledger) {
                     return leave_blob(ledger.data_dir() / kBackupsFolderName / "pre-restore-20251201-093000" /
                                       kDocsFolderName);
                   },
                   true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OrphanedBlobs, RowWithoutItsBlobStaysAndOpensWithTheSameError) {
  LedgerFixture ledger(LedgerFixture::Kdf::kCheap);
  const std::string id = new_uuid_text();
  add_row(ledger, id);
  auto before = call_command(ledger.app(), "doc_open", {{"blobId", id}, {"fileName", "pan.pdf"}});
  ASSERT_FALSE(before);

  lock_and_unlock(ledger);
  EXPECT_EQ(ledger.query("SELECT count(*) AS n FROM documents")[0]["n"], 1);
  auto after = call_command(ledger.app(), "doc_open", {{"blobId", id}, {"fileName", "pan.pdf"}});
  ASSERT_FALSE(after);
  EXPECT_EQ(after.error(), before.error());
}

}  // namespace
}  // namespace corvane

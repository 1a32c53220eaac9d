/*
 * Deletes blob files in the docs folder that neither a documents row nor the current run accounts
 * for. The ids of blobs stored in this run live in the shared AppState.stored_blobs set, filled by
 * remember_stored_blob and emptied by forget_stored_blobs. remove_orphaned_blobs lists candidate
 * files, copies that set, and reads the ids the documents table names through with_ledger. It
 * removes only files found in neither, and it stops without removing anything when any of these
 * reads fails.
 */
#include "documents/orphaned_blobs.h"

#include <sqlite3.h>

#include <expected>
#include <filesystem>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

#include "documents/document_names.h"
#include "ledger/ledger_access.h"
#include "runtime/data_folder.h"

namespace corvane {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kBlobSuffix = ".bin";

using BlobIds = std::set<std::string>;

// The blob ids of the files in `docs` that are named like blobs.
std::vector<std::string> listed_blob_ids(const fs::path& docs) {
  std::vector<std::string> ids;
  std::error_code error;
  // Iteration stops at the first error, so a missing or unreadable docs folder lists nothing, and
  // a listing cut short keeps what it found.
  for (fs::directory_iterator entry(docs, error), end; !error && entry != end; entry.increment(error)) {
    std::error_code ignored;
    // Symlinks and non-regular entries are skipped, so only plain files directly in docs are ever
    // removed.
    if (!entry->is_regular_file(ignored) || entry->is_symlink(ignored)) continue;
    const std::string name = entry->path().filename().string();
    if (!name.ends_with(kBlobSuffix)) continue;
    // Strips the suffix, so "3f2a-b1.bin" gives "3f2a-b1"; a name whose remaining part is not a
    // valid blob id is left out.
    std::string id = name.substr(0, name.size() - kBlobSuffix.size());
    if (is_valid_blob_id(id)) ids.push_back(std::move(id));
  }
  return ids;
}

std::expected<BlobIds, std::string> named_blob_ids(AppState& state) {
  return with_ledger(state, [](LedgerConnection& connection) -> std::expected<BlobIds, std::string> {
    auto statement = connection.prepare("SELECT blob_id FROM documents");
    if (!statement) return std::unexpected(statement.error());
    sqlite3_stmt* raw = statement->get();
    BlobIds ids;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(raw)) == SQLITE_ROW) {
      // Rows whose blob_id is not text are skipped; text is copied with its byte length from
      // sqlite3_column_bytes.
      if (sqlite3_column_type(raw, 0) != SQLITE_TEXT) continue;
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
      ids.emplace(text, static_cast<std::size_t>(sqlite3_column_bytes(raw, 0)));
    }
    // Ending on anything but SQLITE_DONE means the read failed, so a partial set is never used.
    if (step != SQLITE_DONE) return std::unexpected(connection.error_text());
    return ids;
  });
}

// Copies the set, so the lock is released before the ledger is queried.
std::optional<BlobIds> blobs_stored_in_this_run(AppState& state) {
  auto stored = state.stored_blobs.lock();
  if (!stored) return std::nullopt;
  return **stored;
}

}  // namespace

void remember_stored_blob(AppState& state, const std::string& blob_id) {
  if (auto stored = state.stored_blobs.lock()) (*stored)->insert(blob_id);
}

void forget_stored_blobs(AppState& state) {
  if (auto stored = state.stored_blobs.lock()) (*stored)->clear();
}

void remove_orphaned_blobs(AppState& state) {
  const fs::path docs = state.data_dir / kDocsFolderName;
  // Listed before the run's own blobs are read: a blob written meanwhile is
  // remembered before its file exists, so it is either not listed or known.
  const std::vector<std::string> listed = listed_blob_ids(docs);
  // With nothing listed there is nothing to remove, so the ledger is not touched at all.
  if (listed.empty()) return;
  const std::optional<BlobIds> stored_in_this_run = blobs_stored_in_this_run(state);
  if (!stored_in_this_run) return;
  auto named = named_blob_ids(state);
  if (!named) return;
  for (const std::string& id : listed) {
    if (named->contains(id) || stored_in_this_run->contains(id)) continue;
    std::error_code ignored;
    fs::remove(docs / (id + std::string(kBlobSuffix)), ignored);
  }
}

}  // namespace corvane

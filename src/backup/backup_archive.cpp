/*
 * Builds a zip copy of the open ledger and records local backups. make_backup_archive reads the
 * manifest's figures and backup_state.seq inside with_ledger. Under the same lock, write_archive
 * adds the manifest, the vault, the ledger and the docs blobs to a part file, then commits and
 * flushes it. Only after that is the part renamed to dest. backup_local runs this on the blocking
 * pool under a background hold whose cancel flag reaches libzip through cancel_requested. A
 * SavingBackup counts the run in file_backups_saving while it writes.
 */
#include "backup/backup_archive.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <system_error>
#include <vector>

#include "backup/computer_name.h"
#include "backup/unfinished_archive.h"
#include "backup/zip_archive.h"
#include "build_config.h"
#include "ledger/ledger_access.h"
#include "ledger/ledger_connection.h"
#include "ledger/settings_keys.h"
#include "ledger/settings_store.h"
#include "runtime/data_folder.h"
#include "runtime/runtime.h"
#include "util/private_file.h"
#include "util/rfc3339_time.h"

namespace corvane {

namespace {

// Every entry gets this date with a time of 0 in place of its file's modification time.
constexpr std::uint16_t kDosDate1980 = 0x0021;  // 1980-01-01, the earliest zip time
// Octal 0100644 is a regular file with mode 644; shifted left by 16 it fills the high half of the
// external attributes, where Unix readers look for it.
constexpr zip_uint32_t kUnixFileMode644 = 0100644;

// A single-number query; any failure (an old schema without the table, a
// missing row) counts as 0 so that the archive is still written.
std::int64_t single_number(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  std::int64_t value = 0;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW) {
    value = sqlite3_column_int64(statement, 0);
  }
  // Also runs when prepare failed, since finalizing a null statement does nothing.
  sqlite3_finalize(statement);
  return value;
}

std::expected<void, std::string> add_entry(zip_t* archive, const std::string& name, zip_source_t* source) {
  if (source == nullptr) return std::unexpected(zip_error_text(archive));
  zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_GUESS | ZIP_FL_OVERWRITE);
  if (index < 0) {
    // A source that could not be added still belongs to the caller, so it is freed here; once
    // added, the archive owns it.
    zip_source_free(source);
    return std::unexpected(zip_error_text(archive));
  }
  auto entry = static_cast<zip_uint64_t>(index);
  if (zip_set_file_compression(archive, entry, ZIP_CM_DEFLATE, 6) != 0 ||
      zip_file_set_dostime(archive, entry, 0, kDosDate1980, 0) != 0 ||
      zip_file_set_external_attributes(archive, entry, 0, ZIP_OPSYS_UNIX, kUnixFileMode644 << 16) != 0) {
    return std::unexpected(zip_error_text(archive));
  }
  return {};
}

// libzip reads file sources only when the archive is closed, so a missing
// file must be caught here to report the system's own text.
std::expected<void, std::string> add_file_entry(zip_t* archive, const std::string& name,
                                                const std::filesystem::path& path) {
  if (::access(path.c_str(), R_OK) != 0) return std::unexpected(system_error_text(errno));
  return add_entry(archive, name, zip_source_file(archive, path.c_str(), 0, -1));  // -1: to the end of the file
}

// The docs folder's blobs in listing order; a folder that is missing or
// cannot be listed gives none.
std::vector<std::filesystem::path> blob_files(const std::filesystem::path& docs) {
  std::vector<std::filesystem::path> blobs;
  std::error_code error;
  std::filesystem::directory_iterator listing(docs, error);
  if (error) return blobs;
  // increment(error) reports a failed step through error instead of throwing, so the loop stops
  // and keeps the blobs found so far.
  for (auto it = listing; it != std::filesystem::directory_iterator(); it.increment(error)) {
    if (error) break;
    if (it->path().filename().string().ends_with(".bin")) blobs.push_back(it->path());
  }
  return blobs;
}

// libzip asks while it compresses and copies the entries, when the archive
// is committed: an answer other than 0 ends the commit, its temporary removed.
int cancel_requested(zip_t*, void* cancel) { return static_cast<const std::atomic<bool>*>(cancel)->load() ? 1 : 0; }

std::expected<void, std::string> write_archive(const std::filesystem::path& part, const std::filesystem::path& data_dir,
                                               const std::string& manifest_text, const std::atomic<bool>* cancel) {
  auto archive = ZipArchive::create(part);
  if (!archive) return std::unexpected(archive.error());
  zip_t* zip = archive->get();
  if (cancel != nullptr) {
    // The const_cast only fits libzip's void* state; cancel_requested only reads the flag.
    zip_register_cancel_callback_with_state(zip, cancel_requested, nullptr, const_cast<std::atomic<bool>*>(cancel));
  }
  auto added = add_entry(zip, "manifest.json", zip_source_buffer(zip, manifest_text.data(), manifest_text.size(), 0));
  // Each step runs only while every earlier one succeeded, so the first failure's text is the one
  // returned.
  if (added) added = add_file_entry(zip, kVaultFileName, vault_path(data_dir));
  if (added) added = add_file_entry(zip, kLedgerFileName, ledger_path(data_dir));
  for (const auto& blob : blob_files(data_dir / kDocsFolderName)) {
    if (!added) break;
    added = add_file_entry(zip, std::string(kDocsFolderName) + "/" + blob.filename().string(), blob);
  }
  if (added) added = archive->commit();
  // Checked after the commit whatever its result, so a stop the callback caused is reported as
  // kCancelledBackup rather than in libzip's words.
  if (cancel != nullptr && cancel->load()) return std::unexpected(std::string(kCancelledBackup));
  // Flushed before the caller renames it, so dest never names an archive whose bytes are still
  // only in cache.
  if (added) added = flush_to_disk(part);
  return added;
}

}  // namespace

std::expected<BackupInfo, std::string> make_backup_archive(AppState& state, const Clock& clock,
                                                         const std::filesystem::path& dest, bool record_local,
                                                         const std::atomic<bool>* cancel) {
  // For example, a dest of backups/a.zip is written as backups/a.zip.part.
  std::filesystem::path part = dest;
  part += ".part";
  auto archived = with_ledger(state, [&](LedgerConnection& connection) -> std::expected<BackupInfo, std::string> {
    sqlite3* handle = connection.handle();
    BackupInfo info;
    Manifest& manifest = info.manifest;
    manifest.app_version = build::kVersion;
    manifest.schema = single_number(handle, "PRAGMA user_version");
    manifest.created_at = rfc3339_utc(clock.now());
    manifest.computer = computer_name();
    manifest.members = single_number(handle, "SELECT count(*) FROM members");
    manifest.transactions = single_number(handle, "SELECT count(*) FROM transactions");
    // Counts asset rows plus distinct instruments traded, so an instrument in both is counted
    // twice.
    manifest.holdings = single_number(handle, "SELECT count(*) FROM assets") +
                        single_number(handle, "SELECT count(DISTINCT instrument_id) FROM transactions");
    info.seq = single_number(handle, "SELECT seq FROM backup_state WHERE id = 1");

    std::error_code error;
    if (dest.has_parent_path()) std::filesystem::create_directories(dest.parent_path(), error);
    if (error) return std::unexpected(error.message());
    // Runs after the folder exists and before the new part is written, so only part files from an
    // earlier run for this dest go.
    remove_unfinished_archives(dest);
    if (auto written = write_archive(part, state.data_dir, serialize_manifest(manifest), cancel); !written) {
      // The remove's own error is ignored here; the write's error is the one returned.
      std::filesystem::remove(part, error);
      return std::unexpected(written.error());
    }
    return info;
  });
  // The rename and the size read happen after with_ledger returns, so they no longer hold the
  // database lock.
  if (!archived) return archived;
  if (::rename(part.c_str(), dest.c_str()) != 0) return std::unexpected(system_error_text(errno));
  std::error_code size_error;
  auto size = std::filesystem::file_size(dest, size_error);
  archived->size = size_error ? 0 : size;
  // Runs only after a successful rename; its failure does not change the answer.
  if (record_local) (void)record_local_backup(state, clock);
  return archived;
}

std::expected<void, std::string> record_local_backup(AppState& state, const Clock& clock) {
  return with_ledger(state, [&clock](LedgerConnection& connection) -> std::expected<void, std::string> {
    auto stored = set_setting(connection, kSettingLastBackupAt, rfc3339_utc(clock.now()));
    if (!stored) return std::unexpected(stored.error());
    return {};
  });
}

namespace {

// One counter for the whole process, shared by every AppState.
std::atomic<int> saving_count{0};

// Counts one backup to a file in file_backups_saving() while it lives.
struct SavingBackup {
  SavingBackup() { ++saving_count; }
  SavingBackup(const SavingBackup&) = delete;
  SavingBackup& operator=(const SavingBackup&) = delete;
  ~SavingBackup() { --saving_count; }
};

}  // namespace

int file_backups_saving() { return saving_count.load(); }

Answer backup_local(CommandContext& context, std::string dest) {
  AppState& state = context.state;
  const Clock& clock = context.platform.clock;
  // dest is copied into the task, while state and clock are taken by reference.
  return run_blocking([&state, &clock, dest]() -> Answer {
    std::atomic<bool> cancel{false};
    // A failed hold means quitting has begun, so nothing is written.
    auto hold = state.background.hold(&cancel);
    if (!hold) return std::unexpected(std::string(kCancelledBackup));
    // Counted only once the hold is taken, and uncounted when the task returns on any path.
    SavingBackup saving;
    auto info = make_backup_archive(state, clock, dest, true, &cancel);
    if (!info) return std::unexpected(info.error());
    return info->size;
  });
}

}  // namespace corvane

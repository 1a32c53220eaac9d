#include "runtime/setup_app.h"

#include <sys/stat.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "backup/auto_backup_loop.h"
#include "backup/ledger_moves.h"
#include "backup/unfinished_archive.h"
#include "documents/document_copies.h"
#include "net/http_client.h"
#include "runtime/data_folder.h"
#include "util/private_file.h"

namespace corvane {

namespace fs = std::filesystem;

namespace {

std::string error_text(const fs::path& path, const std::error_code& error) {
  return path.string() + ": " + error.message();
}

bool is_present(const fs::path& path) {
  std::error_code ignored;
  return fs::exists(path, ignored);
}

// Absolute, without "." or ".." or a trailing separator, so that the
// former edition's folder really is the data folder's sibling.
fs::path normalized(const fs::path& data_dir) {
  std::error_code ignored;
  fs::path path = fs::absolute(data_dir, ignored).lexically_normal();
  if (!path.has_filename() && path.has_relative_path()) path = path.parent_path();
  return path;
}

std::expected<void, std::string> create_data_dir(const fs::path& data_dir) {
  std::error_code error;
  const bool created = fs::create_directories(data_dir, error);
  if (error) return std::unexpected(error_text(data_dir, error));
  // The folder holds the ledger and, while documents are open, their
  // plaintext: only its owner may look inside.
  if (created) fs::permissions(data_dir, fs::perms::owner_all, fs::perm_options::replace, error);
  return {};
}

// Files an earlier version wrote took the usual 0644 and 0755: they become
// their owner's alone too, so that a copy of the folder carries nothing
// readable by others. Best effort: a file it cannot change still opens.
void make_data_dir_private(const fs::path& data_dir) {
  constexpr fs::perms kOthers = fs::perms::group_all | fs::perms::others_all;
  std::error_code error;
  fs::permissions(data_dir, kOthers, fs::perm_options::remove, error);
  fs::recursive_directory_iterator entries(data_dir, error);
  for (; !error && entries != fs::recursive_directory_iterator(); entries.increment(error)) {
    std::error_code ignored;
    if (entries->is_symlink(ignored)) continue;
    fs::permissions(entries->path(), kOthers, fs::perm_options::remove, ignored);
  }
}

bool is_partial_file(const fs::directory_entry& entry) {
  std::error_code ignored;
  return is_unfinished_archive_name(entry.path().filename().string()) && entry.is_regular_file(ignored) &&
         !entry.is_symlink(ignored);
}

bool is_restore_staging(const fs::directory_entry& entry) {
  std::error_code ignored;
  return entry.is_directory(ignored) && !entry.is_symlink(ignored) &&
         entry.path().filename().string().starts_with(kRestoreStagingPrefix);
}

// What a killed process left behind in the app's own folders: the staging
// folders of restores that never finished (their archive is still wherever
// the user keeps it) and the part files of archives that were never
// finished. Runs only once no move record is left, so nothing a record
// still needs is removed.
void remove_unfinished_work(const fs::path& data_dir) {
  std::error_code error;
  std::vector<fs::path> leftovers;
  for (fs::directory_iterator entry(data_dir, error), end; !error && entry != end; entry.increment(error)) {
    if (is_partial_file(*entry)) leftovers.push_back(entry->path());
  }
  error.clear();
  fs::recursive_directory_iterator entry(data_dir / kBackupsFolderName, error);
  for (fs::recursive_directory_iterator end; !error && entry != end; entry.increment(error)) {
    if (entry.depth() == 0 && is_restore_staging(*entry)) {
      leftovers.push_back(entry->path());
      entry.disable_recursion_pending();
    } else if (is_partial_file(*entry)) {
      leftovers.push_back(entry->path());
    }
  }
  for (const fs::path& path : leftovers) fs::remove_all(path, error);
}

bool should_copy_former_data(const fs::path& data_dir, const fs::path& former_dir) {
  return data_dir.has_relative_path() && former_dir != data_dir && !is_present(data_dir / kMigrationMarkerName) &&
         !has_any_ledger(data_dir) && has_any_ledger(former_dir);
}

void write_marker(const fs::path& data_dir) {
  std::ofstream marker(data_dir / kMigrationMarkerName, std::ios::binary | std::ios::trunc);
}

// One step: the first failed move ends it, so the second is not tried.
void rename_former_files(const fs::path& data_dir) {
  const std::pair<const char*, const char*> moves[] = {
      {kFormerLedgerFileName, kLedgerFileName},
      {kFormerVaultFileName, kVaultFileName},
  };
  for (const auto& [former_name, name] : moves) {
    const fs::path from = data_dir / former_name;
    const fs::path to = data_dir / name;
    if (!is_present(from) || is_present(to)) continue;
    std::error_code error;
    fs::rename(from, to, error);
    if (error) {
      std::cerr << error_text(from, error) << '\n';
      return;
    }
  }
}

}  // namespace

bool has_any_ledger(const fs::path& folder) {
  return (is_present(folder / kLedgerFileName) && is_present(folder / kVaultFileName)) ||
         (is_present(folder / kFormerLedgerFileName) && is_present(folder / kFormerVaultFileName));
}

std::expected<void, std::string> copy_dir_recursive(const fs::path& from, const fs::path& to) {
  // The former edition's files took the usual 0644 and 0755: their copies
  // are their owner's alone from the first byte, whatever the file-creation
  // mask.
  if (auto created = create_private_dirs(to); !created) return std::unexpected(to.string() + ": " + created.error());
  std::error_code error;
  fs::directory_iterator entries(from, error);
  if (error) return std::unexpected(error_text(from, error));
  for (; entries != fs::directory_iterator(); entries.increment(error)) {
    const fs::directory_entry& entry = *entries;
    const fs::path name = entry.path().filename();
    if (name == kTmpFolderName) continue;
    const fs::file_status status = entry.symlink_status(error);
    if (error) return std::unexpected(error_text(entry.path(), error));
    if (fs::is_directory(status)) {
      if (auto copied = copy_dir_recursive(entry.path(), to / name); !copied) return copied;
      continue;
    }
    if (auto copied = copy_private_file(entry.path(), to / name); !copied) {
      return std::unexpected(entry.path().string() + ": " + copied.error());
    }
  }
  if (error) return std::unexpected(error_text(from, error));
  return {};
}

std::expected<void, std::string> setup_app(App& app, const fs::path& requested_data_dir) {
  // libcurl's global set-up belongs before the runtime's threads start, and
  // they start with the first command, after this returns.
  (void)init_http_library();

  // Every file and folder the app writes is its user's alone: the ledger and
  // its journal (made by SQLite), archives (by libzip), blobs and staging
  // files would otherwise take the usual 0644 and 0755, and a copy of the
  // data folder would carry them readable by anyone.
  ::umask(S_IRWXG | S_IRWXO);

  const fs::path data_dir = normalized(requested_data_dir);
  if (auto created = create_data_dir(data_dir); !created) return created;
  make_data_dir_private(data_dir);
  // Before anything else looks at the data folder: a set-aside or restore
  // killed half way is finished first, so the checks below see a whole ledger.
  if (finish_recorded_moves(data_dir)) remove_unfinished_work(data_dir);
  // A run that ended while unlocked left its decrypted document copies.
  remove_document_copies(data_dir);

  const fs::path former_dir = former_data_dir(data_dir);
  if (should_copy_former_data(data_dir, former_dir)) {
    if (auto copied = copy_dir_recursive(former_dir, data_dir); !copied) {
      std::cerr << "Couldn't copy your Nolt data: " << copied.error() << '\n';
    }
  }
  if (has_any_ledger(data_dir)) write_marker(data_dir);
  rename_former_files(data_dir);

  app.manage(std::make_unique<AppState>(data_dir));
  start_auto_backup_loop(app.state(), app.platform());
  return {};
}

}  // namespace corvane

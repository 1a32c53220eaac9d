#include "backup/restore.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <memory>

#include "backup/archive_validation.h"
#include "backup/backup_archive.h"
#include "backup/set_aside.h"
#include "backup/zip_archive.h"
#include "runtime/data_folder.h"
#include "runtime/runtime.h"
#include "util/private_file.h"
#include "util/text.h"
#include "util/uuid.h"

namespace corvane {

namespace {

constexpr std::string_view kDocsPrefix = "docs/";

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Where an entry goes inside the staging folder, or empty to pass it over.
std::filesystem::path staging_target(std::string_view raw_name) {
  if (raw_name.ends_with('/') || raw_name.ends_with('\\')) return {};
  std::string_view name = current_entry_name(raw_name);
  if (name == kLedgerFileName || name == kVaultFileName) return std::filesystem::path(name);
  if (is_restorable_blob_entry(name)) return std::filesystem::path(name);
  return {};
}

std::expected<void, std::string> unpack_entry(zip_t* archive, zip_uint64_t index, const std::filesystem::path& to) {
  ZipFile entry(zip_fopen_index(archive, index, 0));
  if (!entry) return std::unexpected(zip_error_text(archive));
  int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return std::unexpected(system_error_text(errno));
  std::unique_ptr<std::FILE, FileCloser> out(::fdopen(fd, "wb"));
  if (!out) {
    ::close(fd);
    return std::unexpected(system_error_text(errno));
  }
  char buffer[8192];
  for (;;) {
    zip_int64_t got = zip_fread(entry.get(), buffer, sizeof buffer);
    if (got < 0) return std::unexpected(std::string(zip_file_strerror(entry.get())));
    if (got == 0) break;
    if (std::fwrite(buffer, 1, static_cast<std::size_t>(got), out.get()) != static_cast<std::size_t>(got)) {
      return std::unexpected(system_error_text(errno));
    }
  }
  if (std::fclose(out.release()) != 0) return std::unexpected(system_error_text(errno));
  return {};
}

std::expected<void, std::string> unpack_archive(const std::filesystem::path& archive_path,
                                                const std::filesystem::path& staging) {
  auto opened = open_backup_archive(archive_path);
  if (!opened) return std::unexpected(opened.error());
  zip_t* archive = opened->get();
  zip_int64_t entries = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < entries; ++i) {
    auto index = static_cast<zip_uint64_t>(i);
    const char* name = zip_get_name(archive, index, 0);
    if (name == nullptr) return std::unexpected(zip_error_text(archive));
    std::filesystem::path target = staging_target(name);
    if (target.empty()) continue;
    if (auto unpacked = unpack_entry(archive, index, staging / target); !unpacked) return unpacked;
  }
  return {};
}

// The moves that bring the unpacked ledger in. The docs folder always moves,
// so a backup without documents leaves an empty docs folder.
std::vector<LedgerMove> move_in_moves(const std::filesystem::path& staging, const std::filesystem::path& data_dir) {
  std::vector<LedgerMove> moves;
  for (const char* item : {kLedgerFileName, kVaultFileName, kDocsFolderName}) {
    moves.push_back({staging / item, data_dir / item});
  }
  return moves;
}

void remove_quietly(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

}  // namespace

bool is_restorable_blob_entry(std::string_view name) {
  if (!name.starts_with(kDocsPrefix)) return false;
  std::string_view blob = name.substr(kDocsPrefix.size());
  return blob.size() >= 4 && blob.ends_with(".bin") && std::all_of(blob.begin(), blob.end(), [](unsigned char c) {
           return (c < 0x80 && std::isalnum(c)) || c == '.' || c == '-';
         });
}

std::expected<std::filesystem::path, std::string> restore_archive(AppState& state, const Clock& clock,
                                                                const std::filesystem::path& archive) {
  if (auto valid = validate_archive(archive); !valid) return std::unexpected(valid.error());

  std::filesystem::path staging = state.data_dir / kBackupsFolderName / (std::string(kRestoreStagingPrefix) + new_uuid_text());
  if (auto made = create_private_dirs(staging / kDocsFolderName); !made) return std::unexpected(made.error());
  if (auto unpacked = unpack_archive(archive, staging); !unpacked) {
    remove_quietly(staging);
    return std::unexpected(unpacked.error());
  }

  state.restoring.store(true);
  auto folder = make_setaside_dir(state.data_dir, "pre-restore", clock);
  std::expected<void, std::string> swapped;
  if (!folder) {
    swapped = std::unexpected(folder.error());
  } else {
    // One step with the set-aside, so that no kill can leave the data folder
    // between two ledgers.
    swapped = set_aside_ledger(state, *folder, move_in_moves(staging, state.data_dir));
  }
  state.restoring.store(false);
  remove_quietly(staging);
  if (!swapped) return std::unexpected(swapped.error());
  return *folder;
}

Answer restore_local(CommandContext& context, std::string src) {
  AppState& state = context.state;
  const Clock& clock = context.platform.clock;
  return run_blocking([&state, &clock, src]() -> Answer {
    auto folder = restore_archive(state, clock, src);
    if (!folder) return std::unexpected(folder.error());
    return lossy_utf8(folder->string());
  });
}

std::vector<Command> backup_commands() {
  return {
      make_command<std::string>("backup_local", {"dest"}, backup_local),
      make_command<std::string>("restore_local", {"src"}, restore_local),
  };
}

}  // namespace corvane

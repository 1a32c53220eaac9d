#include "backup/restore.h"

#include "backup/archive_unpacking.h"
#include "backup/archive_validation.h"
#include "backup/backup_archive.h"
#include "backup/set_aside.h"
#include "runtime/data_folder.h"
#include "runtime/runtime.h"
#include "util/text.h"
#include "util/uuid.h"

namespace corvane {

namespace {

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

std::expected<std::filesystem::path, std::string> restore_archive(AppState& state, const Clock& clock,
                                                                const std::filesystem::path& archive) {
  if (auto valid = validate_archive(archive); !valid) return std::unexpected(valid.error());

  std::filesystem::path staging = state.data_dir / kBackupsFolderName / (std::string(kRestoreStagingPrefix) + new_uuid_text());
  if (auto unpacked = unpack_backup(archive, staging); !unpacked) return std::unexpected(unpacked.error());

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

#include "backup/restore.h"

#include <unistd.h>

#include <mutex>

#include "backup/archive_unpacking.h"
#include "backup/archive_validation.h"
#include "backup/backup_archive.h"
#include "backup/restore_note.h"
#include "backup/set_aside.h"
#include "runtime/data_folder.h"
#include "runtime/runtime.h"
#include "util/text.h"
#include "util/uuid.h"

namespace corvane {

namespace {

// Every ledger is written in SQLCipher 4's default pages (nothing but the key
// is ever set), so a database that is not a whole number of them was cut
// short or is something else.
constexpr std::uintmax_t kLedgerPageSize = 4096;

// The moves that bring the unpacked ledger in, with the restore's note. The
// docs folder always moves, so a backup without documents leaves an empty
// docs folder.
std::vector<LedgerMove> move_in_moves(const std::filesystem::path& staging, const std::filesystem::path& data_dir) {
  std::vector<LedgerMove> moves;
  for (const char* item : {kLedgerFileName, kVaultFileName, kDocsFolderName, kRestoreNoteName}) {
    moves.push_back({staging / item, data_dir / item});
  }
  return moves;
}

void remove_quietly(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

std::expected<void, std::string> check_staged_ledger(const std::filesystem::path& staging) {
  std::error_code failed;
  const std::uintmax_t size = std::filesystem::file_size(staging / kLedgerFileName, failed);
  if (failed || size == 0 || size % kLedgerPageSize != 0) return std::unexpected(std::string(kLedgerCutShortText));
  return {};
}

// The restore's note, written into the staging folder so that it moves in
// with the ledger, in the same step.
std::expected<void, std::string> stage_restore_note(const std::filesystem::path& staging,
                                                    const std::filesystem::path& data_dir,
                                                    const std::optional<std::filesystem::path>& replaced,
                                                    const std::optional<Manifest>& manifest) {
  RestoreNote note;
  if (replaced) note.replaced = replaced->lexically_relative(data_dir);
  if (manifest) note.backup_made = manifest->created_at;
  return write_restore_note(staging, note);
}

}  // namespace

std::string not_put_in_place_text(const std::string& why) {
  return "The backup couldn't be put in place (" + why +
         "), so it wasn't restored. The ledger on this computer is where it was.";
}

std::expected<std::optional<std::filesystem::path>, std::string> restore_archive(AppState& state, const Clock& clock,
                                                                              const std::filesystem::path& archive) {
  auto manifest = validate_archive(archive);
  if (!manifest) return std::unexpected(manifest.error());

  std::filesystem::path staging = state.data_dir / kBackupsFolderName / (std::string(kRestoreStagingPrefix) + new_uuid_text());
  if (auto unpacked = unpack_backup(archive, staging); !unpacked) return std::unexpected(unpacked.error());
  if (auto staged = check_staged_ledger(staging); !staged) {
    remove_quietly(staging);
    return std::unexpected(staged.error());
  }

  // Restores swap one at a time: two that each found no ledger here, or
  // wrote the one record of moves together, would refuse or undo each other.
  static std::mutex swapping;
  const std::lock_guard swap_lock(swapping);
  // Nothing to set aside, so no folder: a restore into an empty data folder
  // replaces nothing. An empty docs folder left there is no ledger, and
  // would stand in the way of the one brought in.
  const bool replacing = ledger_trace_present(state.data_dir);
  if (!replacing) ::rmdir((state.data_dir / kDocsFolderName).c_str());
  std::optional<std::filesystem::path> folder;
  if (replacing) {
    auto made = make_setaside_dir(state.data_dir, "pre-restore", clock);
    if (!made) {
      remove_quietly(staging);
      return std::unexpected(not_put_in_place_text(made.error()));
    }
    folder = *made;
  }
  auto swapped = stage_restore_note(staging, state.data_dir, folder, *manifest);
  if (swapped) {
    state.restoring.store(true);
    // One step with the set-aside, so that no kill can leave the data folder
    // between two ledgers.
    const std::vector<LedgerMove> moves = move_in_moves(staging, state.data_dir);
    swapped = folder ? set_aside_ledger(state, *folder, moves) : move_ledger_items(state, moves);
    state.restoring.store(false);
  }
  remove_quietly(staging);
  if (!swapped) {
    if (folder) ::rmdir(folder->c_str());
    return std::unexpected(not_put_in_place_text(swapped.error()));
  }
  return folder;
}

nlohmann::ordered_json restore_answer(const std::optional<std::filesystem::path>& folder) {
  if (!folder) return nullptr;
  return lossy_utf8(folder->string());
}

Answer restore_local(CommandContext& context, std::string src) {
  AppState& state = context.state;
  const Clock& clock = context.platform.clock;
  return run_blocking([&state, &clock, src]() -> Answer {
    auto folder = restore_archive(state, clock, src);
    if (!folder) return std::unexpected(folder.error());
    return restore_answer(*folder);
  });
}

std::vector<Command> backup_commands() {
  return {
      make_command<std::string>("backup_local", {"dest"}, backup_local),
      make_command<std::string>("restore_local", {"src"}, restore_local),
  };
}

}  // namespace corvane

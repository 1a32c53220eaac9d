/*
 * Moves a ledger's items into dated folders under backups. make_setaside_dir picks a folder no
 * earlier set-aside has used, and set_aside_moves lists the items that exist. set_aside_ledger and
 * move_ledger_items lock the ledger and write the migration marker, then hand every move to
 * make_moves_as_one as a single list.
 */
#include "backup/set_aside.h"

#include <sys/stat.h>

#include <cerrno>
#include <ctime>

#include "backup/restore_note.h"
#include "runtime/data_folder.h"
#include "util/private_file.h"
#include "vault/lock_ledger.h"

namespace corvane {

namespace {

std::string utc_stamp(const Clock& clock) {
  // The clock's Unix seconds are written in UTC, so the name does not depend on the local zone.
  std::time_t now = static_cast<std::time_t>(clock.now_unix());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  // %Y%m%d-%H%M%S gives 15 characters for a four-digit year, well within the 32-byte buffer.
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

}  // namespace

std::expected<std::filesystem::path, std::string> make_setaside_dir(const std::filesystem::path& data_dir,
                                                                  std::string_view label, const Clock& clock) {
  const std::filesystem::path backups = data_dir / kBackupsFolderName;
  if (auto made = create_private_dirs(backups); !made) return std::unexpected(made.error());
  const std::string name = std::string(label) + "-" + utc_stamp(clock);
  // A folder of its own every time: one shared with an earlier set-aside
  // would refuse this one's items by name ("File exists").
  for (int suffix = 1;; ++suffix) {
    std::filesystem::path folder = backups / (suffix == 1 ? name : name + "-" + std::to_string(suffix));
    // mkdir succeeds only for a name that is new. EEXIST moves on to the next suffix, and any
    // other error ends the search.
    if (::mkdir(folder.c_str(), 0700) == 0) return folder;
    if (errno != EEXIST) return std::unexpected(system_error_text(errno));
  }
}

std::vector<LedgerMove> set_aside_moves(const std::filesystem::path& data_dir, const std::filesystem::path& folder) {
  std::vector<LedgerMove> moves;
  for (const char* item : {kLedgerFileName, kVaultFileName, kDocsFolderName, kRestoreNoteName}) {
    struct stat info {};
    // stat follows links. An item that is missing adds no move, so a ledger with no docs folder
    // sets aside only its files.
    if (::stat((data_dir / item).c_str(), &info) == 0) moves.push_back({data_dir / item, folder / item});
  }
  return moves;
}

std::expected<void, std::string> set_aside_ledger(AppState& state, const std::filesystem::path& folder,
                                                  std::span<const LedgerMove> then) {
  std::vector<LedgerMove> moves = set_aside_moves(state.data_dir, folder);
  // The `then` moves come after the set-aside moves in the same list, so the names are free in the
  // data folder before anything moves in under them.
  moves.insert(moves.end(), then.begin(), then.end());
  return move_ledger_items(state, moves);
}

std::expected<void, std::string> move_ledger_items(AppState& state, std::span<const LedgerMove> moves) {
  // The ledger is locked and the marker written before any item moves, so nothing is open on the
  // files while they are renamed.
  lock_ledger(state);
  (void)write_private_file(state.data_dir / kMigrationMarkerName, {});
  return make_moves_as_one(state.data_dir, moves);
}

}  // namespace corvane

#include "backup/set_aside.h"

#include <sys/stat.h>

#include <ctime>

#include "runtime/data_folder.h"
#include "util/private_file.h"
#include "vault/lock_ledger.h"

namespace corvane {

namespace {

std::string utc_stamp(const Clock& clock) {
  std::time_t now = static_cast<std::time_t>(clock.now_unix());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

}  // namespace

std::expected<std::filesystem::path, std::string> make_setaside_dir(const std::filesystem::path& data_dir,
                                                                  std::string_view label, const Clock& clock) {
  std::filesystem::path folder = data_dir / kBackupsFolderName / (std::string(label) + "-" + utc_stamp(clock));
  if (auto made = create_private_dirs(folder); !made) return std::unexpected(made.error());
  return folder;
}

std::vector<LedgerMove> set_aside_moves(const std::filesystem::path& data_dir, const std::filesystem::path& folder) {
  std::vector<LedgerMove> moves;
  for (const char* item : {kLedgerFileName, kVaultFileName, kDocsFolderName}) {
    struct stat info {};
    if (::stat((data_dir / item).c_str(), &info) == 0) moves.push_back({data_dir / item, folder / item});
  }
  return moves;
}

std::expected<void, std::string> set_aside_ledger(AppState& state, const std::filesystem::path& folder,
                                                  std::span<const LedgerMove> then) {
  lock_ledger(state);
  (void)write_private_file(state.data_dir / kMigrationMarkerName, {});
  std::vector<LedgerMove> moves = set_aside_moves(state.data_dir, folder);
  moves.insert(moves.end(), then.begin(), then.end());
  return make_moves_as_one(state.data_dir, moves);
}

}  // namespace corvane

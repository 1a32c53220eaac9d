#include "backup/set_aside.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

std::expected<void, std::string> rename_no_replace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
  if (errno != EINVAL && errno != ENOSYS) return std::unexpected(system_error_text(errno));
  // File systems without RENAME_NOREPLACE: check first. The folder is private
  // to this process, so nothing else races for the name.
  struct stat info {};
  if (::lstat(to.c_str(), &info) == 0) return std::unexpected(system_error_text(EEXIST));
  if (::rename(from.c_str(), to.c_str()) != 0) return std::unexpected(system_error_text(errno));
  return {};
}

std::expected<void, std::string> set_aside_ledger(AppState& state, const std::filesystem::path& folder) {
  lock_ledger(state);
  for (const char* item : {kLedgerFileName, kVaultFileName, kDocsFolderName}) {
    std::filesystem::path from = state.data_dir / item;
    struct stat info {};
    if (::stat(from.c_str(), &info) != 0) continue;
    if (auto moved = rename_no_replace(from, folder / item); !moved) return moved;
  }
  (void)write_private_file(state.data_dir / kMigrationMarkerName, {});
  return {};
}

}  // namespace corvane

/*
 * Answers where the data folder is and what it holds. ledger_exists and ledger_trace_present probe
 * fixed names inside the folder. app_data_dir resolves the folder itself from XDG_DATA_HOME or
 * HOME.
 */
#include "runtime/data_folder.h"

#include <cstdlib>
#include <system_error>

#include "build_config.h"

namespace corvane {

bool ledger_exists(const std::filesystem::path& data_dir) {
  std::error_code error;
  // Errors are not reported: a path that cannot be checked makes exists return false, so it counts
  // as absent.
  return std::filesystem::exists(vault_path(data_dir), error) && std::filesystem::exists(ledger_path(data_dir), error);
}

bool ledger_trace_present(const std::filesystem::path& data_dir) {
  std::error_code error;
  for (const char* name : {kVaultFileName, kLedgerFileName, kDocsFolderName}) {
    const std::filesystem::path path = data_dir / name;
    // symlink_status does not follow links, so a dangling link still counts as present.
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    if (!std::filesystem::exists(status)) continue;
    if (std::string_view(name) != kDocsFolderName || !std::filesystem::is_directory(status)) return true;
    // A docs folder whose contents cannot be listed counts as a trace, so an unreadable folder is
    // never treated as empty.
    if (!std::filesystem::is_empty(path, error) || error) return true;
  }
  return false;
}

std::expected<std::filesystem::path, std::string> app_data_dir() {
  return app_data_dir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::expected<std::filesystem::path, std::string> app_data_dir(const char* xdg_data_home, const char* home) {
  auto absolute_or_empty = [](const char* value) {
    std::filesystem::path path = value != nullptr ? value : "";
    // A relative value, like a null or empty one, yields an empty path and so counts as unset.
    return path.is_absolute() ? path : std::filesystem::path();
  };
  std::filesystem::path base = absolute_or_empty(xdg_data_home);
  if (base.empty()) {
    std::filesystem::path home_dir = absolute_or_empty(home);
    if (home_dir.empty()) return std::unexpected(std::string("no home folder: HOME is not set to an absolute path"));
    base = home_dir / ".local" / "share";
  }
  return base / build::kAppId;
}

std::filesystem::path former_data_dir(const std::filesystem::path& data_dir) {
  return data_dir.parent_path() / build::kFormerAppId;
}

}  // namespace corvane

// Where the data folder is, and the names inside it, in one place.
#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace corvane {

inline constexpr const char* kLedgerFileName = "corvane.db";
inline constexpr const char* kVaultFileName = "corvane.json";
inline constexpr const char* kFormerLedgerFileName = "nolt.db";
inline constexpr const char* kFormerVaultFileName = "nolt.json";
inline constexpr const char* kDocsFolderName = "docs";
inline constexpr const char* kTmpFolderName = "tmp";
inline constexpr const char* kBackupsFolderName = "backups";
inline constexpr const char* kStagingFolderName = "staging";  // inside backups
// A restore unpacks into backups/staging-<uuid>, removed when it ends.
inline constexpr std::string_view kRestoreStagingPrefix = "staging-";
inline constexpr const char* kMigrationMarkerName = ".nolt-migration-done";

inline std::filesystem::path ledger_path(const std::filesystem::path& data_dir) { return data_dir / kLedgerFileName; }
inline std::filesystem::path vault_path(const std::filesystem::path& data_dir) { return data_dir / kVaultFileName; }

// Both the vault file and the ledger file are present (links followed).
bool ledger_exists(const std::filesystem::path& data_dir);

// Any trace of a ledger: corvane.json or corvane.db present as any kind of
// entry (a dangling link too), or a docs entry that is not an empty folder.
// A folder with a trace is never written over, even when it holds no
// ledger that opens.
bool ledger_trace_present(const std::filesystem::path& data_dir);

// The per-application data folder of our Linux platform layer:
// $XDG_DATA_HOME/<app id>, or ~/.local/share/<app id> when XDG_DATA_HOME is
// unset, empty or relative (the XDG rules ignore relative values). Answers an
// error text when neither gives an absolute folder.
[[nodiscard]] std::expected<std::filesystem::path, std::string> app_data_dir();
// The same from given values of XDG_DATA_HOME and HOME (either may be null).
[[nodiscard]] std::expected<std::filesystem::path, std::string> app_data_dir(const char* xdg_data_home,
                                                                           const char* home);

// The former edition's data folder: the sibling of `data_dir` named by the
// former edition's identifier.
std::filesystem::path former_data_dir(const std::filesystem::path& data_dir);

}  // namespace corvane

// The names inside the data folder, in one place.
#pragma once

#include <filesystem>

namespace corvane {

inline constexpr const char* kLedgerFileName = "corvane.db";
inline constexpr const char* kVaultFileName = "corvane.json";
inline constexpr const char* kFormerLedgerFileName = "nolt.db";
inline constexpr const char* kFormerVaultFileName = "nolt.json";
inline constexpr const char* kDocsFolderName = "docs";
inline constexpr const char* kTmpFolderName = "tmp";
inline constexpr const char* kBackupsFolderName = "backups";
inline constexpr const char* kStagingFolderName = "staging";  // inside backups
inline constexpr const char* kMigrationMarkerName = ".nolt-migration-done";

inline std::filesystem::path ledger_path(const std::filesystem::path& data_dir) { return data_dir / kLedgerFileName; }
inline std::filesystem::path vault_path(const std::filesystem::path& data_dir) { return data_dir / kVaultFileName; }

// Both the vault file and the ledger file are present (links followed).
bool ledger_exists(const std::filesystem::path& data_dir);

}  // namespace corvane

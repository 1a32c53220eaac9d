// Checking that a file is a backup archive this release can restore.
#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "backup/manifest.h"
#include "backup/zip_archive.h"

namespace corvane {

inline constexpr const char* kNotABackup = "That file isn't a Corvane backup";
inline constexpr const char* kTwoLedgersText = "That backup holds more than one ledger, so it can't be restored";

// The current name for an archive entry: the former edition's nolt.db and
// nolt.json read as corvane.db and corvane.json; every other name unchanged.
std::string_view current_entry_name(std::string_view name);

// "That backup file can't be opened (<the system's text>)."
std::string cannot_open_backup_text(int error_number);

// Opens a backup archive for reading, without waiting on anything that is
// not a regular file (a FIFO would never answer). Errors:
// cannot_open_backup_text when the file cannot be opened; kNotABackup when it
// is not a regular file or does not read as a zip.
[[nodiscard]] std::expected<ZipArchive, std::string> open_backup_archive(const std::filesystem::path& path);

// Answers the archive's manifest (none when it has no readable one) when the
// archive holds an encrypted database and a vault file that parses, and its
// schema is not newer than this release's. Errors, in this order of checks:
// open_backup_archive's; kNotABackup (an unreadable entry, no database, no
// vault file that parses); kTwoLedgersText when the database or the vault file
// is there more than once (under either edition's name), since the pair that
// would be unpacked need not be the pair the backup was made of;
// "That backup's database is empty or not encrypted, so it can't be restored";
// "That backup was made by a newer version of Corvane. Update the app, then restore it."
[[nodiscard]] std::expected<std::optional<Manifest>, std::string> validate_archive(const std::filesystem::path& path);

}  // namespace corvane

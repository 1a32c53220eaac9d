// Restoring a backup from Drive: the archive is downloaded into the staging
// folder under backups, restored like a local archive, and deleted.
#pragma once

#include <chrono>
#include <expected>
#include <filesystem>
#include <string>

#include "runtime/command.h"

namespace corvane {

inline constexpr std::chrono::seconds kDownloadTimeout{900};

// Downloads Drive file `file_id` to backups/staging/restore-<uuid>.zip and
// answers that path. Errors: kInvalidFileIdText (before any request) for an
// identifier that is not letters, digits, "_" and "-"; the token's;
// describe_network_error; map_google_error for a status outside 200-299;
// the file system's text. A failed download leaves no file behind.
[[nodiscard]] std::expected<std::filesystem::path, std::string> download_drive_backup(CommandContext& context,
                                                                                      const std::string& file_id);

// download_drive_backup, then restore_archive of that file on the blocking
// pool; the downloaded file is deleted whatever the outcome. Answers the
// pre-restore folder that now holds the replaced ledger; the restored ledger
// is left locked.
[[nodiscard]] std::expected<std::filesystem::path, std::string> drive_restore(CommandContext& context,
                                                                              const std::string& file_id);

}  // namespace corvane

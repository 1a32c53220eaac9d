// Restoring a backup from Drive: the archive is downloaded into the staging
// folder under backups, restored like a local archive, and deleted.
//
// The download is held to the size Drive gives for the file and to the free
// space, and it can be stopped until the restore itself begins; a stopped,
// refused or failed download changes nothing on this computer. Every failure
// is told in words about the restore, not about a backup run.
#pragma once

#include <atomic>
#include <chrono>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>

#include "runtime/command.h"

namespace corvane {

inline constexpr std::chrono::seconds kDownloadTimeout{900};

inline constexpr const char* kRestoreStoppedText = "The restore was stopped. Nothing on this computer was changed.";
inline constexpr const char* kRestoreOfflineText = "You're offline. Try the restore again when you're back online.";
inline constexpr const char* kRestoreBusyText = "Google Drive is busy. Try the restore again in a few minutes.";
inline constexpr const char* kBackupGoneText =
    "That backup is no longer in Google Drive. It was deleted after the list was made.";
inline constexpr const char* kDownloadPastItsSizeText =
    "Google Drive sent more than the backup's size, so the download was stopped. Nothing on this computer was "
    "changed.";

// Downloads Drive file `file_id` to backups/staging/restore-<uuid>.zip and
// answers that path. The file's size is asked of Drive first: a backup that
// does not fit the free space is refused before the download, and the
// download stops as soon as it passes that size (or the free space, when
// Drive gives none). `stop` ends it at once. Errors: kInvalidFileIdText
// (before any request) for an identifier that is not letters, digits, "_"
// and "-"; kRestoreStoppedText; kNoRoomToRestoreText; kDownloadPastItsSizeText;
// kBackupGoneText for a file Drive no longer has; the token's and Google's
// sentences, with kRestoreOfflineText and kRestoreBusyText for the
// offline and busy ones; "The backup couldn't be downloaded (<the file
// system's text>). Nothing on this computer was changed." when its folder
// cannot be made. A failed download leaves no file behind.
[[nodiscard]] std::expected<std::filesystem::path, std::string> download_drive_backup(CommandContext& context,
                                                                                      const std::string& file_id,
                                                                                      const std::atomic<bool>& stop);

// download_drive_backup, then, unless stopped meanwhile, restore_archive of
// that file on the blocking pool; the downloaded file is deleted whatever the
// outcome. Answers the pre-restore folder that now holds the replaced ledger
// (none when none was replaced); the restored ledger is left locked. stop_drive_restores reaches it until
// restore_archive begins.
[[nodiscard]] std::expected<std::optional<std::filesystem::path>, std::string> drive_restore(
    CommandContext& context, const std::string& file_id);

// Stops every drive_restore still downloading; one whose restore has begun
// runs to its end.
void stop_drive_restores(AppState& state);

}  // namespace corvane

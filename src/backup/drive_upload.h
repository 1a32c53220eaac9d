// Uploading a backup archive to the app-data folder of the user's Drive by
// Drive's resumable upload: one request opens the upload, then the archive
// goes in chunks of 8 MiB, each retried after 2, 4 and 8 seconds when the
// network or Google fails it. Only one chunk is in memory at a time.
//
// A run can be abandoned from outside through `cancel`: it is checked
// between chunks and by every transfer, and once it is set the run makes no
// further request and records nothing.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "backup/manifest.h"
#include "runtime/command.h"

namespace corvane {

inline constexpr std::uint64_t kUploadChunkBytes = 8 * 1024 * 1024;
inline constexpr int kMostChunkRetries = 3;
inline constexpr std::chrono::seconds kChunkTimeout{300};
inline constexpr const char* kUploadNotStartedText = "Google Drive didn't start the upload";
// The answer of an abandoned run; nobody reads it.
inline constexpr const char* kRunAbandonedText = "The backup was abandoned";

// {"name", "parents": ["appDataFolder"], "appProperties": {"computer",
// "app_version", "schema"}} with the manifest's values as texts.
nlohmann::ordered_json backup_file_metadata(const std::string& file_name, const Manifest& manifest);

// Opens a resumable upload of `size` bytes and answers its address; the
// token comes from send_with_access_token. The address must be on the
// configured upload endpoint's scheme, host and port, or the bearer token
// would go wherever an answer pointed: anything else, or no Location, answers
// kUploadNotStartedText. Other errors: the token's, describe_network_error,
// map_google_error for a status outside 200-299.
[[nodiscard]] std::expected<std::string, std::string> start_resumable_upload(CommandContext& context,
                                                                             const nlohmann::ordered_json& metadata,
                                                                             std::uint64_t size,
                                                                             const std::atomic<bool>& cancel);

// Sends the `size` bytes of `file` to `upload_url`, each chunk through
// send_with_access_token (a token Google stops taking mid-way is renewed). A
// 308 answer moves on to the byte after its Range (or back to 0 without a
// readable Range); a failure to send or a status of 500 or more is retried
// up to 3 times with wait_backoff. Errors: the file system's text, the
// token's, describe_network_error, map_google_error, kRunAbandonedText.
[[nodiscard]] std::expected<void, std::string> send_upload_chunks(CommandContext& context, const std::string& upload_url,
                                                                  const std::filesystem::path& file, std::uint64_t size,
                                                                  const std::atomic<bool>& cancel);

// Waits 2^n seconds through `sleeper` on the blocking pool.
void wait_backoff(Sleeper& sleeper, int n);

// Builds the archive at `staging` (without recording last_backup_at),
// uploads it as `file_name`, prunes old backups by the retention rule
// (a failed listing skips that; deletions are not checked), and records the
// backup. Answers `file_name`. Errors: the archive's, the token's, the
// upload's, the record step's (the file is in Drive then), or
// kRunAbandonedText. The caller deletes the staging file.
[[nodiscard]] std::expected<std::string, std::string> upload_backup(CommandContext& context,
                                                                    const std::filesystem::path& staging,
                                                                    const std::string& file_name,
                                                                    const std::atomic<bool>& cancel);

}  // namespace corvane

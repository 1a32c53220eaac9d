#include "backup/drive_restore.h"

#include <system_error>

#include "backup/drive_files.h"
#include "backup/drive_request.h"
#include "backup/google_errors.h"
#include "backup/google_tokens.h"
#include "backup/restore.h"
#include "runtime/data_folder.h"
#include "runtime/runtime.h"
#include "util/private_file.h"
#include "util/uuid.h"

namespace corvane {

namespace {

void remove_quietly(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

std::expected<void, std::string> download_to(CommandContext& context, const std::string& file_id,
                                             const std::filesystem::path& target) {
  auto token = refresh_access_token(context);
  if (!token) return std::unexpected(token.error());
  auto client = build_http_client();
  if (!client) return std::unexpected(client.error());
  // Straight to the file: a backup with documents can be gigabytes.
  auto answer = client->get_to_file(drive_file_url(context.platform.endpoints, file_id), {{"alt", "media"}}, target,
                                    HttpOptions{.headers = bearer_header(*token), .timeout = kDownloadTimeout});
  if (!answer) return std::unexpected(describe_network_error(answer.error()));
  if (!answer->ok()) return std::unexpected(map_google_error(answer->status, answer->body));
  return {};
}

}  // namespace

std::expected<std::filesystem::path, std::string> download_drive_backup(CommandContext& context,
                                                                        const std::string& file_id) {
  const std::filesystem::path staging = context.state.data_dir / kBackupsFolderName / kStagingFolderName;
  if (auto made = create_private_dirs(staging); !made) return std::unexpected(made.error());
  const std::filesystem::path target = staging / ("restore-" + new_uuid_text() + ".zip");
  if (!is_valid_file_id(file_id)) return std::unexpected(std::string(kInvalidFileIdText));
  // get_to_file leaves no file when the download fails.
  if (auto downloaded = download_to(context, file_id, target); !downloaded) return std::unexpected(downloaded.error());
  return target;
}

std::expected<std::filesystem::path, std::string> drive_restore(CommandContext& context, const std::string& file_id) {
  auto archive = download_drive_backup(context, file_id);
  if (!archive) return std::unexpected(archive.error());
  AppState& state = context.state;
  const Clock& clock = context.platform.clock;
  auto restored = run_blocking([&state, &clock, &archive] { return restore_archive(state, clock, *archive); });
  remove_quietly(*archive);
  return restored;
}

}  // namespace corvane

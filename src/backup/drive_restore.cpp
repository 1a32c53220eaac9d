/*
 * Restores from a Drive backup. It checks the file id, asks Drive for the file's size, and bounds
 * the download by that size and the free disk space. It then streams the archive into a uniquely
 * named staging file, unpacks it through run_blocking, and deletes the file. While a restore runs,
 * RestoreStop registers its stop flag in AppState.drive_restores, and stop_drive_restores sets
 * every registered flag. That flag cancels transfers and is checked after each request and again
 * before unpacking.
 */
#include "backup/drive_restore.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <system_error>

#include "backup/archive_unpacking.h"
#include "backup/drive_files.h"
#include "backup/drive_request.h"
#include "backup/google_errors.h"
#include "backup/json_text.h"
#include "backup/restore.h"
#include "runtime/data_folder.h"
#include "runtime/runtime.h"
#include "util/private_file.h"
#include "util/uuid.h"

namespace corvane {

namespace {

constexpr long kNotFound = 404;

void remove_quietly(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

// A restore's own stop flag, reachable by stop_drive_restores while it lives.
class RestoreStop {
 public:
  explicit RestoreStop(AppState& state) : state_(state) {
    // If the lock cannot be taken, the flag is never registered, and stop_drive_restores cannot
    // reach this restore.
    if (auto restores = state_.drive_restores.lock()) (*restores)->insert(&stop_);
  }
  // Copies are refused because the set holds the address of this object's stop_; a copy would not
  // be in the set.
  RestoreStop(const RestoreStop&) = delete;
  RestoreStop& operator=(const RestoreStop&) = delete;
  ~RestoreStop() {
    // The flag is erased on destruction so that stop_drive_restores does not store through a
    // pointer to a flag that no longer exists.
    if (auto restores = state_.drive_restores.lock()) (*restores)->erase(&stop_);
  }
  [[nodiscard]] const std::atomic<bool>& flag() const { return stop_; }

 private:
  AppState& state_;
  std::atomic<bool> stop_{false};
};

// A backup run's sentence, worded for the restore where the two differ.
std::string restore_sentence(const std::string& text) {
  if (text == kOfflineText) return kRestoreOfflineText;
  if (text == kDriveBusyText) return kRestoreBusyText;
  // All other texts pass through unchanged.
  return text;
}

// One request of the restore: its answer of status 200-299, or the
// restore's sentence for what went wrong.
std::expected<HttpResponse, std::string> restore_request(CommandContext& context, const std::atomic<bool>& stop,
                                                         const TokenRequest& request) {
  auto sent = send_with_access_token(context, request);
  // The stop flag is tested before the outcome, so a stopped restore reports kRestoreStoppedText
  // even when the cancelled transfer failed in some other way.
  if (stop.load()) return std::unexpected(std::string(kRestoreStoppedText));
  if (!sent) return std::unexpected(restore_sentence(sent.error()));
  const HttpResult& answer = *sent;
  if (!answer) {
    // The transfer went past its file_limit.
    if (answer.error().kind == HttpFailureKind::too_large) return std::unexpected(std::string(kDownloadPastItsSizeText));
    return std::unexpected(restore_sentence(describe_network_error(answer.error())));
  }
  if (answer->ok()) return *answer;
  // map_google_error is called for every error answer, even a 404, whose text is then discarded in
  // favour of kBackupGoneText.
  const std::string google_text = map_google_error(answer->status, answer->body);
  if (answer->status == kNotFound) return std::unexpected(std::string(kBackupGoneText));
  return std::unexpected(restore_sentence(google_text));
}

// The size Drive gives for the file, when it gives one as a decimal text.
std::expected<std::optional<std::uint64_t>, std::string> listed_size(CommandContext& context, HttpClient& client,
                                                                     const std::string& url,
                                                                     const std::atomic<bool>& stop) {
  auto answer = restore_request(context, stop, [&](const std::string& token) {
    return client.get(url, {{"fields", "size"}}, HttpOptions{.headers = bearer_header(token), .cancel = &stop});
  });
  if (!answer) return std::unexpected(answer.error());
  // Parsing without exceptions gives a discarded value instead of throwing on a body that is not
  // JSON.
  const nlohmann::json metadata = nlohmann::json::parse(answer->body, nullptr, false);
  const std::optional<std::string> size = text_member(metadata, "size");
  std::uint64_t bytes = 0;
  // The whole text must be read as digits: a size such as "12x" leaves ptr short of the end and
  // gives no listed size rather than an error.
  if (!size || std::from_chars(size->data(), size->data() + size->size(), bytes).ptr != size->data() + size->size()) {
    return std::nullopt;
  }
  return bytes;
}

// The bytes free to us where `folder` is; none when that cannot be told.
std::optional<std::uint64_t> free_bytes(const std::filesystem::path& folder) {
  struct statvfs info {};
  if (::statvfs(folder.c_str(), &info) != 0) return std::nullopt;
  // f_bavail counts the blocks free to unprivileged users, multiplied here by the fragment size:
  // 1000 blocks of 4096 bytes give 4096000 bytes.
  return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

// The most bytes the download may bring: the listed size and the free
// space, the smaller of those known.
std::expected<std::optional<std::uint64_t>, std::string> download_limit(std::optional<std::uint64_t> listed,
                                                                        std::optional<std::uint64_t> free) {
  // Listed 5 GB with 2 GB free fails at once; listed 1 MB with 2 GB free gives a 1 MB limit. With
  // one side unknown, the other side is the limit, and with neither known the limit is empty.
  if (listed && free && *listed > *free) return std::unexpected(std::string(kNoRoomToRestoreText));
  if (listed && free) return std::min(*listed, *free);
  return listed ? listed : free;
}

std::expected<void, std::string> download_to(CommandContext& context, const std::string& file_id,
                                             const std::filesystem::path& target, const std::atomic<bool>& stop) {
  auto client = build_http_client();
  if (!client) return std::unexpected(client.error());
  const std::string url = drive_file_url(context.platform.endpoints, file_id);
  // The size is asked for before the download, so a file too large for the disk fails before any
  // byte is written.
  auto listed = listed_size(context, *client, url, stop);
  if (!listed) return std::unexpected(listed.error());
  // Free space is measured in the staging folder, where the file will be written.
  auto limit = download_limit(*listed, free_bytes(target.parent_path()));
  if (!limit) return std::unexpected(limit.error());
  // Straight to the file: a backup with documents can be gigabytes.
  auto answer = restore_request(context, stop, [&](const std::string& token) {
    return client->get_to_file(url, {{"alt", "media"}}, target,
                               HttpOptions{.headers = bearer_header(token),
                                           .timeout = kDownloadTimeout,
                                           .cancel = &stop,
                                           .file_limit = *limit});
  });
  if (!answer) return std::unexpected(answer.error());
  return {};
}

}  // namespace

std::expected<std::filesystem::path, std::string> download_drive_backup(CommandContext& context,
                                                                        const std::string& file_id,
                                                                        const std::atomic<bool>& stop) {
  const std::filesystem::path staging = context.state.data_dir / kBackupsFolderName / kStagingFolderName;
  if (auto made = create_private_dirs(staging); !made) {
    return std::unexpected("The backup couldn't be downloaded (" + made.error() +
                           "). Nothing on this computer was changed.");
  }
  // A fresh uuid for each restore keeps two restores from writing into the same staging file.
  const std::filesystem::path target = staging / ("restore-" + new_uuid_text() + ".zip");
  // The id is checked before drive_file_url puts it into the request's path.
  if (!is_valid_file_id(file_id)) return std::unexpected(std::string(kInvalidFileIdText));
  // get_to_file leaves no file when the download fails.
  if (auto downloaded = download_to(context, file_id, target, stop); !downloaded) {
    return std::unexpected(downloaded.error());
  }
  return target;
}

std::expected<std::optional<std::filesystem::path>, std::string> drive_restore(CommandContext& context,
                                                                               const std::string& file_id) {
  const RestoreStop stop(context.state);
  auto archive = download_drive_backup(context, file_id, stop.flag());
  if (!archive) return std::unexpected(archive.error());
  // A stop that arrives after the download has finished is still honoured here, before any
  // unpacking begins.
  if (stop.flag().load()) {
    remove_quietly(*archive);
    return std::unexpected(std::string(kRestoreStoppedText));
  }
  AppState& state = context.state;
  const Clock& clock = context.platform.clock;
  // The archive is unpacked through run_blocking. Its staging file is removed afterwards whether
  // the restore succeeded or failed.
  auto restored = run_blocking([&state, &clock, &archive] { return restore_archive(state, clock, *archive); });
  remove_quietly(*archive);
  return restored;
}

void stop_drive_restores(AppState& state) {
  auto restores = state.drive_restores.lock();
  if (!restores) return;
  // Every flag registered at this moment is set; a restore that registers later is not stopped.
  for (std::atomic<bool>* stop : **restores) stop->store(true);
}

}  // namespace corvane

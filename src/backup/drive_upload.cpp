/*
 * Sends a freshly built archive to Drive as a resumable upload, then trims older backups.
 * upload_backup drives the run: it builds the archive on the blocking pool and measures it. It
 * opens the upload with start_resumable_upload and hands the returned address to
 * send_upload_chunks, which reads each chunk with pread and follows Drive's 308 answers.
 * Afterwards it prunes by select_backups_to_keep and only then records the backup. The shared
 * `cancel` flag is checked between each of these steps.
 */
#include "backup/drive_upload.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <system_error>
#include <vector>

#include "backup/backup_archive.h"
#include "backup/blocking_sleep.h"
#include "backup/drive_backup_record.h"
#include "backup/drive_files.h"
#include "backup/drive_request.h"
#include "backup/drive_retention.h"
#include "backup/google_errors.h"
#include "backup/google_tokens.h"
#include "backup/url_parts.h"
#include "runtime/runtime.h"
#include "util/private_file.h"

namespace corvane {

namespace {

// Drive's status for a chunk it took while the upload is still short of its full size.
constexpr long kResumeIncomplete = 308;

// Owns a descriptor opened read-only; copying is deleted so exactly one owner closes it. A failed
// open leaves fd_ at -1, with errno set for the caller to read.
class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(const std::filesystem::path& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
  ~ReadOnlyFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  [[nodiscard]] int get() const { return fd_; }

 private:
  int fd_;
};

std::expected<std::vector<std::uint8_t>, std::string> read_chunk(int fd, std::uint64_t offset, std::uint64_t length) {
  std::vector<std::uint8_t> bytes(length);
  std::uint64_t done = 0;
  while (done < length) {
    const ssize_t got = ::pread(fd, bytes.data() + done, length - done, static_cast<off_t>(offset + done));
    // A read cut short by a signal is simply tried again at the same position.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::unexpected(system_error_text(errno));
    // The archive shrank under us: it is no longer the file we measured.
    if (got == 0) return std::unexpected(system_error_text(EIO));
    done += static_cast<std::uint64_t>(got);
  }
  return bytes;
}

bool is_header_text(std::string_view value) {
  // Only tab and printable ASCII pass, so a value holding CR, LF or any non-ASCII byte counts as
  // unreadable.
  return std::ranges::all_of(value, [](unsigned char c) { return c == '\t' || (c >= 0x20 && c <= 0x7E); });
}

// Drive's Range names the last byte it holds ("bytes=0-8388607"); without a
// readable one it holds nothing, and the upload starts again at 0.
std::uint64_t resume_offset(const HttpResponse& answer) {
  std::optional<std::string> range = answer.header("Range");
  if (!range || !is_header_text(*range)) return 0;
  const auto dash = range->rfind('-');
  if (dash == std::string::npos) return 0;
  const std::string_view digits = std::string_view(*range).substr(dash + 1);
  if (digits.empty() || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) return 0;
  std::uint64_t last = 0;
  for (char c : digits) {
    // Stops before last * 10 + 9 could pass UINT64_MAX, treating so long a number as no Range and
    // restarting at 0.
    if (last > (UINT64_MAX - 9) / 10) return 0;
    last = last * 10 + static_cast<std::uint64_t>(c - '0');
  }
  // For "bytes=0-8388607" the digits after the last dash give 8388607, so the next chunk starts at
  // 8388608.
  return last + 1;
}

std::string content_range(std::uint64_t offset, std::uint64_t length, std::uint64_t size) {
  // Offset 0, length 8388608 and size 20000000 give "bytes 0-8388607/20000000"; callers pass a
  // length of at least 1 because offset is below size.
  return "bytes " + std::to_string(offset) + "-" + std::to_string(offset + length - 1) + "/" + std::to_string(size);
}

std::unexpected<std::string> abandoned() { return std::unexpected(std::string(kRunAbandonedText)); }

void prune_old_backups(CommandContext& context, const std::atomic<bool>& cancel) {
  auto listed = list_drive_backups(context, &cancel);
  if (!listed || cancel.load()) return;
  const std::set<std::string> kept = select_backups_to_keep(*listed, context.platform.clock.now());
  auto token = refresh_access_token(context);
  if (!token) return;
  auto client = build_http_client();
  if (!client) return;
  for (const DriveBackupFile& file : *listed) {
    if (cancel.load()) return;
    // Cancel is checked before each delete, so a stopped run sends no further request; the token
    // fetched once above serves every delete.
    if (!is_backup_file_name(file.name) || kept.contains(file.id) || !is_valid_file_id(file.id)) continue;
    (void)client->del(drive_file_url(context.platform.endpoints, file.id),
                      HttpOptions{.headers = bearer_header(*token), .cancel = &cancel});
  }
}

}  // namespace

nlohmann::ordered_json backup_file_metadata(const std::string& file_name, const Manifest& manifest) {
  nlohmann::ordered_json metadata;
  metadata["name"] = file_name;
  metadata["parents"] = nlohmann::ordered_json::array({"appDataFolder"});
  metadata["appProperties"]["computer"] = manifest.computer;
  metadata["appProperties"]["app_version"] = manifest.app_version;
  metadata["appProperties"]["schema"] = std::to_string(manifest.schema);
  return metadata;
}

std::expected<std::string, std::string> start_resumable_upload(CommandContext& context,
                                                               const nlohmann::ordered_json& metadata,
                                                               std::uint64_t size, const std::atomic<bool>& cancel) {
  const Endpoints& endpoints = context.platform.endpoints;
  auto client = build_http_client();
  if (!client) return std::unexpected(client.error());
  auto answer = send_with_access_token(context, [&](const std::string& token) {
    HttpFields headers = bearer_header(token);
    headers.emplace_back("X-Upload-Content-Type", "application/zip");
    headers.emplace_back("X-Upload-Content-Length", std::to_string(size));
    return client->post_json(endpoints.drive_upload + "/upload/drive/v3/files?uploadType=resumable", metadata.dump(),
                             HttpOptions{.headers = headers, .cancel = &cancel});
  });
  if (!answer) return std::unexpected(answer.error());
  // A transfer that got no answer after cancel was set is reported as abandoned, not as a network
  // fault.
  if (!*answer) return cancel.load() ? abandoned() : std::unexpected(describe_network_error(answer->error()));
  const HttpResponse& opened = **answer;
  if (!opened.ok()) return std::unexpected(map_google_error(opened.status, opened.body));
  std::optional<std::string> location = opened.header("Location");
  if (!location || location->empty() || !is_header_text(*location) || !same_origin(*location, endpoints.drive_upload)) {
    return std::unexpected(std::string(kUploadNotStartedText));
  }
  return *location;
}

std::expected<void, std::string> send_upload_chunks(CommandContext& context, const std::string& upload_url,
                                                    const std::filesystem::path& file, std::uint64_t size,
                                                    const std::atomic<bool>& cancel) {
  ReadOnlyFile archive(file);
  if (archive.get() < 0) return std::unexpected(system_error_text(errno));
  auto client = build_http_client();
  if (!client) return std::unexpected(client.error());

  std::uint64_t offset = 0;
  int retries = 0;
  while (offset < size) {
    if (cancel.load()) return abandoned();
    // A 20000000-byte archive goes as 8388608, 8388608 and 3222784 bytes. The chunk is reread from
    // the file on every pass, so a resend or a jump back after a 308 keeps nothing else in memory.
    const std::uint64_t length = std::min(kUploadChunkBytes, size - offset);
    auto chunk = read_chunk(archive.get(), offset, length);
    if (!chunk) return std::unexpected(chunk.error());
    auto sent = send_with_access_token(context, [&](const std::string& token) {
      HttpFields headers = bearer_header(token);
      headers.emplace_back("Content-Range", content_range(offset, length, size));
      return client->put_bytes(upload_url, *chunk,
                               HttpOptions{.headers = headers, .timeout = kChunkTimeout, .cancel = &cancel});
    });
    if (!sent) return std::unexpected(sent.error());
    const HttpResult& answer = *sent;
    if (!answer) {
      if (cancel.load()) return abandoned();
      // Network failures and 5xx answers share one count: waits of 2, 4 and 8 seconds, then a
      // fourth failure in a row ends the run.
      if (retries == kMostChunkRetries) return std::unexpected(describe_network_error(answer.error()));
      wait_backoff(context.platform.sleeper, ++retries);
      continue;
    }
    if (answer->status == kResumeIncomplete) {
      offset = resume_offset(*answer);
      // A 308 means Drive took the chunk, so the retry count starts over for the next one.
      retries = 0;
    } else if (answer->ok()) {
      // A 2xx answer means Drive holds the whole file, which ends the loop.
      offset = size;
    } else if (answer->status >= 500 && retries < kMostChunkRetries) {
      wait_backoff(context.platform.sleeper, ++retries);
    } else {
      return std::unexpected(map_google_error(answer->status, answer->body));
    }
  }
  return {};
}

// Callers here pass n as 1, 2 or 3, giving waits of 2, 4 and 8 seconds.
void wait_backoff(Sleeper& sleeper, int n) { sleep_on_blocking_pool(sleeper, std::chrono::seconds(1LL << n)); }

std::expected<std::string, std::string> upload_backup(CommandContext& context, const std::filesystem::path& staging,
                                                      const std::string& file_name, const std::atomic<bool>& cancel) {
  AppState& state = context.state;
  Platform& platform = context.platform;
  auto archive = run_blocking(
      [&state, &platform, &staging] { return make_backup_archive(state, platform.clock, staging, false); });
  if (!archive) return std::unexpected(archive.error());
  if (cancel.load()) return abandoned();

  std::error_code size_error;
  // The upload is opened for exactly the built file's size; read_chunk fails if the file shrinks
  // afterwards.
  const std::uint64_t size = std::filesystem::file_size(staging, size_error);
  if (size_error) return std::unexpected(size_error.message());

  auto upload_url = start_resumable_upload(context, backup_file_metadata(file_name, archive->manifest), size, cancel);
  if (!upload_url) return std::unexpected(upload_url.error());
  if (auto sent = send_upload_chunks(context, *upload_url, staging, size, cancel); !sent) {
    return std::unexpected(sent.error());
  }

  if (cancel.load()) return abandoned();
  // Pruning runs only after the upload succeeded, so the new file is already in Drive when the
  // listing is taken.
  prune_old_backups(context, cancel);
  if (cancel.load()) return abandoned();
  // Recording comes last and only when no cancel was seen, so an abandoned run leaves the ledger
  // untouched even if its file reached Drive.
  if (auto recorded = record_drive_backup(state, platform.clock, archive->seq); !recorded) {
    return std::unexpected(recorded.error());
  }
  return file_name;
}

}  // namespace corvane

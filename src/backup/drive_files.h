// The backups in the app-data folder of the user's Google Drive: listing
// them, and the rules for their names and identifiers.
#pragma once

#include <atomic>
#include <expected>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/command.h"

namespace corvane {

inline constexpr const char* kInvalidFileIdText = "invalid file id";

// One file of the folder, as drive_list answers it.
struct DriveBackupFile {
  std::string id;
  std::string name;                         // empty when Drive gives none
  std::optional<std::string> size;          // decimal text, as Drive sends it
  std::optional<std::string> created_time;  // RFC 3339
  std::optional<std::string> computer;      // appProperties.computer
  friend bool operator==(const DriveBackupFile&, const DriveBackupFile&) = default;
};

// {"id", "name", "size", "createdTime", "computer"}, in that order.
nlohmann::ordered_json to_json(const DriveBackupFile& file);

inline constexpr const char* kListingEndlessText = "Google Drive's list of backups didn't end. Try again later.";
// 100 files a page: far more pages than any folder that retention keeps.
inline constexpr std::size_t kMostListingPages = 100;

// One page of the listing: the answer to a request with `page_token` (none
// for the first page).
using DrivePageFetch =
    std::function<std::expected<nlohmann::json, std::string>(const std::optional<std::string>& page_token)>;

// Every file of the pages that `fetch` answers, in order, following each
// page's text nextPageToken. Elements without a text id are passed over.
// Errors: fetch's; kListingEndlessText when a page token comes back that was
// followed before, or a page beyond kMostListingPages is announced;
// kRunAbandonedText when `cancel` is set before the next page.
[[nodiscard]] std::expected<std::vector<DriveBackupFile>, std::string> read_drive_listing(
    const DrivePageFetch& fetch, const std::atomic<bool>* cancel);

// Every file of the folder, newest first, fetched 100 a page by
// drive_get_json; `cancel` as for read_drive_listing. Errors: those of
// read_drive_listing and drive_get_json.
[[nodiscard]] std::expected<std::vector<DriveBackupFile>, std::string> list_drive_backups(
    CommandContext& context, const std::atomic<bool>* cancel = nullptr);

// A name this program or its former edition gave a backup; only these are
// ever deleted.
bool is_backup_file_name(std::string_view name);

// Only ASCII letters, digits, "_" and "-" (and not empty): an identifier
// that could change the request's path or query is never sent.
bool is_valid_file_id(std::string_view id);

// The Drive API's address of file `id`. REQUIRES: is_valid_file_id(id).
std::string drive_file_url(const Endpoints& endpoints, std::string_view id);

}  // namespace corvane

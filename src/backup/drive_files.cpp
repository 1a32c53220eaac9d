/*
 * Reads Drive's file listing page by page into DriveBackupFile records, and holds the rules that
 * guard file names and ids. list_drive_backups supplies the request for each page, and
 * read_drive_listing runs the loop, so the loop also works with pages that do not come from the
 * network. append_page passes over missing or malformed members instead of failing the whole
 * listing.
 */
#include "backup/drive_files.h"

#include <algorithm>
#include <set>

#include "backup/drive_request.h"
#include "backup/drive_upload.h"
#include "backup/json_text.h"

namespace corvane {

namespace {

void append_page(const nlohmann::json& page, std::vector<DriveBackupFile>& files) {
  // A page that is not an object, or that has no files array, adds nothing.
  if (!page.is_object()) return;
  auto listed = page.find("files");
  if (listed == page.end() || !listed->is_array()) return;
  for (const nlohmann::json& element : *listed) {
    std::optional<std::string> id = text_member(element, "id");
    if (!id) continue;
    // The name falls back to empty text; size and created time stay absent when they are not text.
    DriveBackupFile file{*id, text_member(element, "name").value_or(""), text_member(element, "size"),
                         text_member(element, "createdTime"), std::nullopt};
    // Checked first because operator[] on a const json requires the key to exist.
    if (element.contains("appProperties")) file.computer = text_member(element["appProperties"], "computer");
    files.push_back(std::move(file));
  }
}

}  // namespace

nlohmann::ordered_json to_json(const DriveBackupFile& file) {
  nlohmann::ordered_json json;
  json["id"] = file.id;
  json["name"] = file.name;
  json["size"] = text_or_null(file.size);
  json["createdTime"] = text_or_null(file.created_time);
  json["computer"] = text_or_null(file.computer);
  return json;
}

std::expected<std::vector<DriveBackupFile>, std::string> read_drive_listing(const DrivePageFetch& fetch,
                                                                          const std::atomic<bool>* cancel) {
  std::vector<DriveBackupFile> files;
  std::set<std::string> tokens_followed;
  std::optional<std::string> page_token;
  // pages counts the page just fetched, so the first page is 1.
  for (std::size_t pages = 1;; ++pages) {
    auto page = fetch(page_token);
    if (!page) return std::unexpected(page.error());
    append_page(*page, files);
    page_token = text_member(*page, "nextPageToken");
    if (!page_token) return files;
    // A token that comes back would list the same files again, for ever.
    if (pages == kMostListingPages || !tokens_followed.insert(*page_token).second) {
      return std::unexpected(std::string(kListingEndlessText));
    }
    // The flag is checked only between pages, so a cancel during a fetch is seen once that page's
    // answer has come back.
    if (cancel != nullptr && cancel->load()) return std::unexpected(std::string(kRunAbandonedText));
  }
}

std::expected<std::vector<DriveBackupFile>, std::string> list_drive_backups(CommandContext& context,
                                                                          const std::atomic<bool>* cancel) {
  const std::string url = context.platform.endpoints.drive_api + "/drive/v3/files";
  return read_drive_listing(
      [&](const std::optional<std::string>& page_token) {
        // The query is built afresh for each page, and pageToken is added only after the first
        // page.
        HttpFields query{{"spaces", "appDataFolder"},
                         {"fields", "nextPageToken,files(id,name,size,createdTime,appProperties)"},
                         {"orderBy", "createdTime desc"},
                         {"pageSize", "100"}};
        if (page_token) query.emplace_back("pageToken", *page_token);
        return drive_get_json(context, url, query);
      },
      cancel);
}

bool is_backup_file_name(std::string_view name) {
  // Only the prefixes are compared; the text after them is not checked.
  return name.starts_with("corvane-backup-") || name.starts_with("nolt-backup-");
}

bool is_valid_file_id(std::string_view id) {
  return !id.empty() && std::ranges::all_of(id, [](char c) {
    // Each byte is tested against ASCII ranges, so any byte of a multibyte character fails.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

std::string drive_file_url(const Endpoints& endpoints, std::string_view id) {
  return endpoints.drive_api + "/drive/v3/files/" + std::string(id);
}

}  // namespace corvane

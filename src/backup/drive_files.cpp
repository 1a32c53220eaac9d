#include "backup/drive_files.h"

#include <algorithm>

#include "backup/drive_request.h"
#include "backup/json_text.h"

namespace corvane {

namespace {

void append_page(const nlohmann::json& page, std::vector<DriveBackupFile>& files) {
  if (!page.is_object()) return;
  auto listed = page.find("files");
  if (listed == page.end() || !listed->is_array()) return;
  for (const nlohmann::json& element : *listed) {
    std::optional<std::string> id = text_member(element, "id");
    if (!id) continue;
    DriveBackupFile file{*id, text_member(element, "name").value_or(""), text_member(element, "size"),
                         text_member(element, "createdTime"), std::nullopt};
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

std::expected<std::vector<DriveBackupFile>, std::string> list_drive_backups(CommandContext& context) {
  const std::string url = context.platform.endpoints.drive_api + "/drive/v3/files";
  std::vector<DriveBackupFile> files;
  std::optional<std::string> page_token;
  do {
    HttpFields query{{"spaces", "appDataFolder"},
                     {"fields", "nextPageToken,files(id,name,size,createdTime,appProperties)"},
                     {"orderBy", "createdTime desc"},
                     {"pageSize", "100"}};
    if (page_token) query.emplace_back("pageToken", *page_token);
    auto page = drive_get_json(context, url, query);
    if (!page) return std::unexpected(page.error());
    append_page(*page, files);
    page_token = text_member(*page, "nextPageToken");
  } while (page_token);
  return files;
}

bool is_backup_file_name(std::string_view name) {
  return name.starts_with("corvane-backup-") || name.starts_with("nolt-backup-");
}

bool is_valid_file_id(std::string_view id) {
  return !id.empty() && std::ranges::all_of(id, [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

std::string drive_file_url(const Endpoints& endpoints, std::string_view id) {
  return endpoints.drive_api + "/drive/v3/files/" + std::string(id);
}

}  // namespace corvane

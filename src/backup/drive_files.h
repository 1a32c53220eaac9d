// The backups in the app-data folder of the user's Google Drive: listing
// them, and the rules for their names and identifiers.
#pragma once

#include <expected>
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

// Every file of the folder, newest first, fetched 100 a page. Elements
// without a text id are passed over. Errors: drive_get_json's.
[[nodiscard]] std::expected<std::vector<DriveBackupFile>, std::string> list_drive_backups(CommandContext& context);

// A name this program or its former edition gave a backup; only these are
// ever deleted.
bool is_backup_file_name(std::string_view name);

// Only ASCII letters, digits, "_" and "-" (and not empty): an identifier
// that could change the request's path or query is never sent.
bool is_valid_file_id(std::string_view id);

// The Drive API's address of file `id`. REQUIRES: is_valid_file_id(id).
std::string drive_file_url(const Endpoints& endpoints, std::string_view id);

}  // namespace corvane

// The page served from a folder on disk (a page build) instead of the files
// embedded in the host, so a rebuilt page is served without relinking the
// host, and several page builds can be tried side by side.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::devhost {

struct FolderPageFile {
  std::string path;  // the served file's URL path, "/index.html" for the fallback
  std::string body;
};

// The file at URL path `url_path` inside `dir`, or dir/index.html when the
// path names no regular file inside the folder: the page routes by browser
// history, and a path that leaves the folder (".." or a link pointing out of
// it) is never read. nullopt when index.html itself cannot be read.
[[nodiscard]] std::optional<FolderPageFile> read_folder_page_file(const std::filesystem::path& dir,
                                                                  std::string_view url_path);

}  // namespace corvane::devhost

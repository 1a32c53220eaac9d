// Where the desktop app keeps things, following the XDG base directories.
//
// The data folder is $XDG_DATA_HOME/<identifier> (by default
// ~/.local/share/<identifier>). The web view's own storage (local storage,
// its caches) stays outside it, in $XDG_DATA_HOME/webkitgtk/<identifier> and
// $XDG_CACHE_HOME/<identifier>, so that nothing of WebKit's ends up in the
// ledger's folder, its backups or a ledger set aside.
#pragma once

#include <filesystem>
#include <string>

namespace corvane {

[[nodiscard]] std::filesystem::path app_data_folder(const std::string& identifier);

struct WebDataFolders {
  std::filesystem::path data;
  std::filesystem::path cache;
};
[[nodiscard]] WebDataFolders web_data_folders(const std::string& identifier);

}  // namespace corvane

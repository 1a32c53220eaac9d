// Where the web view keeps its own storage (local storage, caches),
// following the XDG base directories: $XDG_DATA_HOME/webkitgtk/<identifier>
// and $XDG_CACHE_HOME/<identifier>, outside the data folder, so that nothing
// of WebKit's ends up in the ledger's folder, its backups or a ledger set
// aside.
#pragma once

#include <filesystem>
#include <string>

namespace corvane {

struct WebDataFolders {
  std::filesystem::path data;
  std::filesystem::path cache;
};
[[nodiscard]] WebDataFolders web_data_folders(const std::string& identifier);

}  // namespace corvane

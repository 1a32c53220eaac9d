/*
 * Builds the web view's storage paths from GLib's XDG user data and cache directories.
 */
#include "shell/app_folders.h"

#include <glib.h>

namespace corvane {

WebDataFolders web_data_folders(const std::string& identifier) {
  return {std::filesystem::path(g_get_user_data_dir()) / "webkitgtk" / identifier,
          std::filesystem::path(g_get_user_cache_dir()) / identifier};
}

}  // namespace corvane

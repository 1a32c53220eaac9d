/*
 * Opens a web URL as given, or a local path converted to a file URI, with the desktop's default
 * handler through GIO.
 */
#include "shell/gio_opener.h"

#include <gio/gio.h>

#include "shell/gobject_ptr.h"
#include "shell/web_url.h"

namespace corvane {

std::expected<void, std::string> GioOpener::open(const std::string& path_or_url) {
  std::string uri = path_or_url;
  if (!is_web_url(path_or_url)) {
    auto file = GObjectPtr<GFile>::adopt(g_file_new_for_path(path_or_url.c_str()));
    gchar* file_uri = g_file_get_uri(file.get());
    uri = file_uri;
    g_free(file_uri);
  }
  // When the launch fails without a GError, a fallback message naming the path is used instead.
  GError* error = nullptr;
  if (!g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) {
    std::string message = error != nullptr ? error->message : "no application to open " + path_or_url;
    g_clear_error(&error);
    return std::unexpected(message);
  }
  return {};
}

}  // namespace corvane

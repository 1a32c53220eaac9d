// ShellConfig: everything about the app that is fixed when it is built: its
// identity, its one window and its page. The content security policy and the
// page's files are compiled in (content_security_policy.h, page_files.h).
#pragma once

#include <expected>
#include <string>

namespace corvane {

struct WindowConfig {
  std::string label;
  std::string title;
  int width = 0;
  int height = 0;
  int min_width = 0;
  int min_height = 0;
};

struct ShellConfig {
  std::string product_name;
  std::string version;
  std::string identifier;  // reverse-DNS; names the data folder
  WindowConfig window;
  std::string start_url;   // the page's index inside the app scheme
};

// The configuration, or the error text when the embedded page is unusable
// (no index.html).
[[nodiscard]] std::expected<ShellConfig, std::string> build_shell_config();

}  // namespace corvane

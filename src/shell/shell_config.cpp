/*
 * Builds the compiled-in configuration, first checking that the embedded page has an index.html.
 */
#include "shell/shell_config.h"

#include "build_config.h"
#include "shell/page_files.h"

namespace corvane {

std::expected<ShellConfig, std::string> build_shell_config() {
  bool has_index = false;
  // Checked here so a missing index is reported as an error text at start instead of being thrown
  // later by served_page_file's fallback.
  for (const EmbeddedFile& file : page_files()) has_index = has_index || file.path == "/index.html";
  if (!has_index) return std::unexpected(std::string("the embedded page has no index.html"));
  return ShellConfig{
      .product_name = build::kProductName,
      .version = build::kVersion,
      .identifier = build::kAppId,
      .window = {.label = "main", .title = "Corvane", .width = 1380, .height = 900, .min_width = 1024, .min_height = 680},
      .start_url = "corvane://app/",
  };
}

}  // namespace corvane

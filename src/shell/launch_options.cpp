/*
 * Accepts only "--automation", at most once; no arguments gives the defaults.
 */
#include "shell/launch_options.h"

#include <string_view>

namespace corvane {

std::expected<LaunchOptions, std::string> read_launch_options(std::span<const char* const> arguments) {
  LaunchOptions options;
  for (std::string_view argument : arguments) {
    // A second "--automation" fails the flag check and falls through to the unknown-argument
    // error.
    if (argument == "--automation" && !options.automation) {
      options.automation = true;
      continue;
    }
    return std::unexpected("unknown argument: " + std::string(argument) + "\nusage: corvane [--automation]");
  }
  return options;
}

}  // namespace corvane

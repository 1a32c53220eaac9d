// The desktop app's command line. The app takes no settings from it: the only
// flag is --automation, which lets WebKitWebDriver drive the window.
#pragma once

#include <expected>
#include <span>
#include <string>

namespace corvane {

struct LaunchOptions {
  bool automation = false;
};

// `arguments` without the program name. Any other argument answers
// "unknown argument: <text>" (with the usage).
[[nodiscard]] std::expected<LaunchOptions, std::string> read_launch_options(std::span<const char* const> arguments);

}  // namespace corvane

// Shell: the desktop platform layer (GTK 3 + WebKitGTK 4.1). It owns the
// event loop on the main thread and the one window, calls the setup hook once
// when the loop starts (after the window exists, before the page loads, so no
// IPC call arrives before it returns), and hands every page call to the
// invoke handler.
#pragma once

#include <expected>
#include <filesystem>
#include <functional>
#include <string>

#include "runtime/platform.h"
#include "shell/ipc_bridge.h"
#include "shell/launch_options.h"
#include "shell/quit_guard.h"
#include "shell/shell_config.h"

namespace corvane {

// Given the app's data folder; an error stops the program.
using SetupHook = std::function<std::expected<void, std::string>(const std::filesystem::path& data_dir)>;

class Shell {
 public:
  // The system opener also serves the page's links to new windows.
  Shell& use_opener(Opener& opener);
  Shell& on_setup(SetupHook hook);
  Shell& on_invoke(InvokeHandler handler);
  // Asked whenever the window is about to close; without it, it closes at once.
  Shell& on_quit_question(QuitQuestion question);

  // Runs the event loop until the window closes or the app quits. Answers an
  // error when the app could not start or the setup hook failed ("failed to
  // set up the app: <error>").
  [[nodiscard]] std::expected<void, std::string> run(const ShellConfig& config, const LaunchOptions& options);

 private:
  Opener* opener_ = nullptr;
  SetupHook setup_;
  InvokeHandler invoke_;
  QuitQuestion quit_question_ = [] { return std::optional<std::string>(); };
};

}  // namespace corvane

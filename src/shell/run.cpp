#include "shell/run.h"

#include <iostream>
#include <optional>

#include "runtime/app.h"
#include "runtime/dispatcher.h"
#include "runtime/setup_app.h"
#include "shell/gio_opener.h"
#include "shell/large_stack_thread.h"
#include "shell/shell.h"

namespace corvane {

int run(const LaunchOptions& options) {
  Shell shell;

  // File dialogs are part of the shell's bridge; the opener serves the
  // commands (through the platform seams) and the page's links alike.
  // Command tasks and the automatic-backup loop run on detached threads that
  // use the application until the process ends, so it is never destroyed.
  struct Process {
    GioOpener opener;
    SystemClock clock;
    ThreadSleeper sleeper;
    App app{Platform{Endpoints{}, clock, sleeper, opener}};
  };
  Process& process = *new Process;
  App& app = process.app;
  shell.use_opener(process.opener);

  shell.on_setup([&app](const std::filesystem::path& data_dir) { return setup_app(app, data_dir); });
  shell.on_invoke([&app](std::string_view command, nlohmann::json args, Responder respond) {
    return dispatch_command(app, command, std::move(args), std::move(respond));
  });
  shell.on_quit_question([&app] { return app.quit_question(); });

  std::optional<std::expected<ShellConfig, std::string>> config;
  if (auto started = run_with_stack(kConfigStackBytes, [&config] { config = build_shell_config(); }); !started) {
    std::cerr << started.error() << '\n';
    return 1;
  }
  if (!*config) {
    std::cerr << config->error() << '\n';
    return 1;
  }

  if (auto ran = shell.run(**config, options); !ran) {
    std::cerr << "error while running Corvane: " << ran.error() << '\n';
    return 1;
  }
  return quit_app(app, 0);
}

}  // namespace corvane

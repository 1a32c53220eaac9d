#include "shell/shell.h"

#include <gtk/gtk.h>

#include <memory>
#include <optional>

#include "runtime/data_folder.h"
#include "shell/gobject_ptr.h"
#include "shell/inspector_environment.h"
#include "shell/main_window.h"

namespace corvane {

namespace {

// What the GtkApplication's signals work on during one run.
struct Running {
  const ShellConfig& config;
  const LaunchOptions& options;
  Opener& opener;
  const SetupHook& setup;
  const InvokeHandler& invoke;
  const QuitQuestion& quit_question;
  std::unique_ptr<MainWindow> window;
  std::optional<std::string> failure;
};

void on_activate(GtkApplication* app, gpointer data) {
  auto* running = static_cast<Running*>(data);
  if (running->window) {  // a second launch of the app raises its window
    running->window->present();
    return;
  }
  running->window = std::make_unique<MainWindow>(app, running->config, running->options.automation, running->invoke,
                                                 running->opener, running->quit_question);
  auto data_dir = app_data_dir();
  auto ready = data_dir ? running->setup(*data_dir) : std::unexpected(data_dir.error());
  if (!ready) {
    running->failure = "failed to set up the app: " + ready.error();
    g_application_quit(G_APPLICATION(app));
    return;
  }
  running->window->open();
}

void on_shutdown(GApplication*, gpointer data) { static_cast<Running*>(data)->window.reset(); }

// What the user picks in a dialog or prints stays out of the desktop's list
// of recent files (and the dialogs' "Recent" place): their names alone tell
// which bank, which document, which recovery sheet. Set for the app, which
// outranks the desktop's own settings.
void keep_out_of_recent_files() {
  g_object_set(gtk_settings_get_default(), "gtk-recent-files-enabled", FALSE, "gtk-recent-files-max-age", 0, nullptr);
}

}  // namespace

Shell& Shell::use_opener(Opener& opener) {
  opener_ = &opener;
  return *this;
}

Shell& Shell::on_setup(SetupHook hook) {
  setup_ = std::move(hook);
  return *this;
}

Shell& Shell::on_invoke(InvokeHandler handler) {
  invoke_ = std::move(handler);
  return *this;
}

Shell& Shell::on_quit_question(QuitQuestion question) {
  quit_question_ = std::move(question);
  return *this;
}

std::expected<void, std::string> Shell::run(const ShellConfig& config, const LaunchOptions& options) {
  if (opener_ == nullptr || !setup_ || !invoke_) return std::unexpected(std::string("the shell is not fully built"));
  if (!g_application_id_is_valid(config.identifier.c_str())) {
    return std::unexpected("invalid application identifier " + config.identifier);
  }
  if (!options.automation) clear_inspector_environment();
  g_set_application_name(config.product_name.c_str());
  // Checked here, because GTK's own start-up exits the process without a word to us.
  if (!gtk_init_check(nullptr, nullptr)) return std::unexpected(std::string("cannot open a display"));
  keep_out_of_recent_files();

  // A test run must never hand its window to an app the user has open.
  const GApplicationFlags flags = options.automation ? G_APPLICATION_NON_UNIQUE : G_APPLICATION_DEFAULT_FLAGS;
  auto app = GObjectPtr<GtkApplication>::adopt(gtk_application_new(config.identifier.c_str(), flags));
  Running running{config, options, *opener_, setup_, invoke_, quit_question_, nullptr, std::nullopt};
  g_signal_connect(app.get(), "activate", G_CALLBACK(on_activate), &running);
  g_signal_connect(app.get(), "shutdown", G_CALLBACK(on_shutdown), &running);

  // The app takes nothing from the command line, so GTK is given none of it.
  char program[] = "corvane";
  char* arguments[] = {program, nullptr};
  const int status = g_application_run(G_APPLICATION(app.get()), 1, arguments);
  if (running.failure) return std::unexpected(*running.failure);
  if (status != 0) return std::unexpected("the event loop ended with status " + std::to_string(status));
  return {};
}

}  // namespace corvane

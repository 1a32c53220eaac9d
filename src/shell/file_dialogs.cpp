/*
 * Shows a GtkFileChooserNative configured from a DialogRequest and reports the outcome through a
 * callback. show_file_dialog builds and configures the dialog, then moves it and the callback into
 * a heap PendingDialog passed as the "response" signal's data. on_response takes ownership of that
 * PendingDialog, reads the chosen file only on accept, disconnects itself and calls the callback.
 * The dialog's last reference held here drops when the PendingDialog is freed at the end of
 * on_response.
 */
#include "shell/file_dialogs.h"

#include <filesystem>
#include <memory>

#include "shell/gobject_ptr.h"
#include "util/text.h"

namespace corvane {

namespace {

// Keeps the native dialog alive while it is shown and carries the callback to on_response.
struct PendingDialog {
  GObjectPtr<GtkFileChooserNative> dialog;
  DialogAnswer done;
};

void add_filters(GtkFileChooser* chooser, const DialogRequest& request) {
  for (const DialogFilter& filter : request.filters) {
    GtkFileFilter* gtk_filter = gtk_file_filter_new();  // floating: the chooser sinks it
    gtk_file_filter_set_name(gtk_filter, filter.name.c_str());
    for (const std::string& pattern : filter_patterns(filter)) gtk_file_filter_add_pattern(gtk_filter, pattern.c_str());
    gtk_file_chooser_add_filter(chooser, gtk_filter);
  }
}

// Applies defaultPath differently by dialog kind; an empty or absent path leaves the dialog's
// defaults.
void apply_default_path(GtkFileChooser* chooser, const DialogRequest& request) {
  if (!request.default_path || request.default_path->empty()) return;
  const std::filesystem::path path(*request.default_path);
  if (request.kind == DialogKind::open) {
    std::error_code error;
    // With an error_code, a missing or unreadable path answers false instead of throwing, so it is
    // handed to set_filename.
    if (std::filesystem::is_directory(path, error)) {
      gtk_file_chooser_set_current_folder(chooser, path.c_str());
    } else {
      gtk_file_chooser_set_filename(chooser, path.c_str());
    }
    return;
  }
  // For saving, "/home/u/report.pdf" opens in "/home/u" with the name "report.pdf", while a bare
  // "report.pdf" only sets the name.
  if (path.has_parent_path()) gtk_file_chooser_set_current_folder(chooser, path.parent_path().c_str());
  gtk_file_chooser_set_current_name(chooser, path.filename().c_str());
}

void on_response(GtkNativeDialog* dialog, gint response, gpointer data) {
  std::unique_ptr<PendingDialog> pending(static_cast<PendingDialog*>(data));
  std::optional<std::string> chosen;
  if (response == GTK_RESPONSE_ACCEPT) {
    // Only an accepted response with a local filename answers a path. Any other response, or a
    // null filename, answers nullopt.
    if (gchar* filename = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))) {
      chosen = lossy_utf8(filename);
      g_free(filename);
    }
  }
  // The PendingDialog is freed when this function returns, so the handler is removed first and can
  // never run again with that pointer.
  g_signal_handlers_disconnect_by_data(dialog, data);
  pending->done(std::move(chosen));
}

}  // namespace

void show_file_dialog(GtkWindow* parent, const DialogRequest& request, DialogAnswer done) {
  const bool saving = request.kind == DialogKind::save;
  // Without a title, the dialog is titled "Save" or "Open" by kind.
  const char* title = request.title ? request.title->c_str() : (saving ? "Save" : "Open");
  auto dialog = GObjectPtr<GtkFileChooserNative>::adopt(
      gtk_file_chooser_native_new(title, parent, saving ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN,
                                  nullptr, nullptr));
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog.get());
  gtk_file_chooser_set_select_multiple(chooser, FALSE);
  gtk_file_chooser_set_local_only(chooser, TRUE);
  if (saving) gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  add_filters(chooser, request);
  apply_default_path(chooser, request);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog.get()), TRUE);

  // The pointer is taken before the move below, which empties `dialog`.
  GtkNativeDialog* native = GTK_NATIVE_DIALOG(dialog.get());
  auto* pending = new PendingDialog{std::move(dialog), std::move(done)};
  g_signal_connect(native, "response", G_CALLBACK(on_response), pending);
  gtk_native_dialog_show(native);
}

}  // namespace corvane

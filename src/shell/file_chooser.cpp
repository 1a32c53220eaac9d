/*
 * Gives the page's single-file inputs the shell's own open dialog, with filters built from the
 * input's accepted MIME types. It returns FALSE, so that WebKit shows its default dialog, for
 * multiple selection and for type lists that accepted_file_filters declines. The request is held
 * until the dialog answers, then either cancelled or given the one chosen path.
 */
#include "shell/file_chooser.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/accepted_files.h"
#include "shell/file_dialogs.h"
#include "shell/gobject_ptr.h"

namespace corvane {

namespace {

std::vector<std::string> accepted_mime_types(WebKitFileChooserRequest* request) {
  std::vector<std::string> types;
  const gchar* const* listed = webkit_file_chooser_request_get_mime_types(request);
  // Walks the NULL-terminated list. A null list yields no types.
  for (; listed != nullptr && *listed != nullptr; ++listed) types.emplace_back(*listed);
  return types;
}

gboolean on_run_file_chooser(WebKitWebView*, WebKitFileChooserRequest* request, gpointer parent) {
  if (webkit_file_chooser_request_get_select_multiple(request)) return FALSE;
  auto filters = accepted_file_filters(accepted_mime_types(request));
  if (!filters) return FALSE;  // WebKit's own dialog

  DialogRequest dialog{.kind = DialogKind::open, .title = std::nullopt, .default_path = std::nullopt,
                       .filters = std::move(*filters)};
  // The callback is stored in a std::function, which needs a copyable callable, so the move-only
  // GObjectPtr is shared. Its reference keeps the request alive until the dialog answers.
  auto held = std::make_shared<GObjectPtr<WebKitFileChooserRequest>>(GObjectPtr<WebKitFileChooserRequest>::ref(request));
  show_file_dialog(GTK_WINDOW(parent), dialog, [held](std::optional<std::string> path) {
    if (!path) {
      webkit_file_chooser_request_cancel(held->get());
      return;
    }
    // select_files takes a NULL-terminated array, here holding the one chosen path.
    const gchar* chosen[] = {path->c_str(), nullptr};
    webkit_file_chooser_request_select_files(held->get(), chosen);
  });
  return TRUE;
}

}  // namespace

void serve_file_inputs(WebKitWebView* view, GtkWindow* parent) {
  // The view is a child of `parent` and goes with it, so no handler outlives either.
  g_signal_connect(view, "run-file-chooser", G_CALLBACK(on_run_file_chooser), parent);
}

}  // namespace corvane

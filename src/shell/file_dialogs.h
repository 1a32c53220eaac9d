// Native file dialogs for the page (GtkFileChooserNative, so a desktop portal
// is used where one runs). Main thread only.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <optional>
#include <string>

#include "shell/dialog_request.h"

namespace corvane {

using DialogAnswer = std::function<void(std::optional<std::string> path)>;

// Shows the dialog `request` describes, modal to `parent`, and calls `done`
// once on the main thread with the chosen path, or nullopt when cancelled.
// The save dialog asks before replacing an existing file.
void show_file_dialog(GtkWindow* parent, const DialogRequest& request, DialogAnswer done);

}  // namespace corvane

// The open dialog of the page's file inputs: the shell's own (see
// accepted_files.h), with named filters, in place of WebKit's default one.
// Main thread only.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace corvane {

// Serves the file inputs of `view` with dialogs modal to `parent`, for as
// long as both exist.
void serve_file_inputs(WebKitWebView* view, GtkWindow* parent);

}  // namespace corvane

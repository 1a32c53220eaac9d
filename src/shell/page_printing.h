// Printing the page the window shows, through GTK's print dialog (which also
// offers "Print to File"). Main thread only.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace corvane {

// Shows the print dialog for `view`'s page, modal to `parent`; the printing
// goes on after it closes.
void print_page(WebKitWebView* view, GtkWindow* parent);

}  // namespace corvane

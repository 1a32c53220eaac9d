/*
 * Runs WebKit's print operation through GTK's dialog and releases the operation when it is done. A
 * failure is shown in a standalone error dialog.
 */
#include "shell/page_printing.h"

namespace corvane {

namespace {

// Drops the reference taken by webkit_print_operation_new.
void on_finished(WebKitPrintOperation* operation, gpointer) { g_object_unref(operation); }

void on_failed(WebKitPrintOperation*, GError* error, gpointer) {
  // Has no parent window. It is destroyed on any response, including Close.
  GtkWidget* told = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_CLOSE, "%s",
                                           "The page could not be printed.");
  if (error != nullptr) gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(told), "%s", error->message);
  g_signal_connect(told, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
  gtk_widget_show_all(told);
}

}  // namespace

void print_page(WebKitWebView* view, GtkWindow* parent) {
  // Owned by the printing until it has finished (after a failure too).
  WebKitPrintOperation* operation = webkit_print_operation_new(view);
  g_signal_connect(operation, "finished", G_CALLBACK(on_finished), nullptr);
  g_signal_connect(operation, "failed", G_CALLBACK(on_failed), nullptr);
  // When the dialog is cancelled, nothing is printed, so the reference is dropped here instead of
  // in on_finished.
  if (webkit_print_operation_run_dialog(operation, parent) == WEBKIT_PRINT_OPERATION_RESPONSE_CANCEL) {
    g_object_unref(operation);
  }
}

}  // namespace corvane

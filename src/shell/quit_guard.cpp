/*
 * Intercepts a window's delete-event to ask a question before closing. on_delete calls the
 * QuitQuestion and, when it gives text, shows a modal dialog and keeps the window open. Answering
 * "Quit Anyway" sets confirmed and closes the window again, and this time on_delete lets the close
 * go through. A Guard per window, freed with the window's data, holds the open dialog so that a
 * second close only raises it.
 */
#include "shell/quit_guard.h"

#include <memory>

namespace corvane {

namespace {

struct Guard {
  QuitQuestion question;
  GtkWidget* asking = nullptr;  // the open question, owned by GTK
  bool confirmed = false;
};

void on_answer(GtkDialog* dialog, gint response, gpointer data) {
  auto* guard = static_cast<Guard*>(data);
  // Read before the dialog is destroyed, since the dialog is needed to find it.
  GtkWindow* window = gtk_window_get_transient_for(GTK_WINDOW(dialog));
  // Cleared first so that the close below, or a later delete-event, does not present a destroyed
  // dialog.
  guard->asking = nullptr;
  gtk_widget_destroy(GTK_WIDGET(dialog));
  if (response != GTK_RESPONSE_ACCEPT) return;
  guard->confirmed = true;
  gtk_window_close(window);
}

void ask(GtkWindow* window, Guard& guard, const std::string& question) {
  const auto flags = static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT);
  GtkWidget* dialog =
      gtk_message_dialog_new(window, flags, GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE, "%s", question.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), "Quit Corvane");
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s",
                                           "Quitting now stops it, and no backup file is written.");
  gtk_dialog_add_buttons(GTK_DIALOG(dialog), "_Keep Saving", GTK_RESPONSE_CANCEL, "_Quit Anyway", GTK_RESPONSE_ACCEPT,
                         nullptr);
  // Enter or Escape keeps the app open. Only an explicit "Quit Anyway" quits.
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
  g_signal_connect(dialog, "response", G_CALLBACK(on_answer), &guard);
  guard.asking = dialog;
  gtk_widget_show_all(dialog);
}

gboolean on_delete(GtkWidget* window, GdkEvent*, gpointer data) {
  auto* guard = static_cast<Guard*>(data);
  // Set only by on_answer's "Quit Anyway", so the re-issued close goes through.
  if (guard->confirmed) return FALSE;
  if (guard->asking != nullptr) {
    gtk_window_present(GTK_WINDOW(guard->asking));
    return TRUE;
  }
  // Asked anew on each close attempt. An empty answer means nothing would be lost.
  const std::optional<std::string> question = guard->question();
  if (!question) return FALSE;
  ask(GTK_WINDOW(window), *guard, *question);
  return TRUE;
}

}  // namespace

void guard_closing(GtkWindow* window, QuitQuestion question) {
  // Owned by the window's object data and deleted when the window is finalized, which outlives the
  // signal handler's use of it.
  auto* guard = new Guard{std::move(question)};
  g_object_set_data_full(G_OBJECT(window), "corvane-quit-guard", guard,
                         [](gpointer data) { delete static_cast<Guard*>(data); });
  g_signal_connect(window, "delete-event", G_CALLBACK(on_delete), guard);
}

void close_every_window(GtkApplication* app) {
  // Copied because each close can remove its window from the application's list while this loop
  // walks it.
  GList* windows = g_list_copy(gtk_application_get_windows(app));
  for (GList* each = windows; each != nullptr; each = each->next) gtk_window_close(GTK_WINDOW(each->data));
  g_list_free(windows);
}

}  // namespace corvane

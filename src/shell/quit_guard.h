// Asking before the window closes (and with it the app) while quitting would
// lose work: a close, Ctrl+W, Ctrl+Q or the window manager's close button
// alike. Main thread only.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <optional>
#include <string>

namespace corvane {

// The question to ask before quitting, or nothing to close at once. Any thread.
using QuitQuestion = std::function<std::optional<std::string>()>;

// Guards the closing of `window` for as long as it exists: with a question
// pending, the window stays until the user answers "Quit Anyway".
void guard_closing(GtkWindow* window, QuitQuestion question);

// Closes every window of `app`, each asking first as guard_closing has it;
// the app quits once the last one is gone.
void close_every_window(GtkApplication* app);

}  // namespace corvane

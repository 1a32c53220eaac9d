// The app's default menu: what a desktop user expects from any application
// window (print, quit, close, minimise, full screen, and the editing
// commands, which act on the web view). Keyboard shortcuts are left to the
// web view except for printing, quitting and closing, so the page still sees
// its keys.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace corvane {

// Sets the menu bar of `app` and adds the actions it names to `app` and
// `window`. Call before `window` is shown.
void install_default_menu(GtkApplication* app, GtkApplicationWindow* window, WebKitWebView* view);

}  // namespace corvane

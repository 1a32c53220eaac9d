/*
 * Installs the menu bar and the actions it triggers. Quit is added to the application with the
 * application as its data; close, minimize and full screen go on the window with the window as
 * data; the editing and print actions also go on the window but take the web view as data. Each
 * handler casts its user data back to the object it was registered with, so the "app." or "win."
 * prefix used in the menus and accelerators must match the map the action was added to.
 */
#include "shell/app_menu.h"

#include <array>

#include "shell/gobject_ptr.h"
#include "shell/page_printing.h"
#include "shell/quit_guard.h"

namespace corvane {

namespace {

struct MenuItem {
  const char* label;
  const char* action;
};

// The parent menu keeps its own reference to the section, so dropping ours at return leaves the
// section alive.
void add_section(GMenu* menu, std::initializer_list<MenuItem> items) {
  auto section = GObjectPtr<GMenu>::adopt(g_menu_new());
  for (const MenuItem& item : items) g_menu_append(section.get(), item.label, item.action);
  g_menu_append_section(menu, nullptr, G_MENU_MODEL(section.get()));
}

void add_submenu(GMenu* bar, const char* label, GMenu* submenu) {
  g_menu_append_submenu(bar, label, G_MENU_MODEL(submenu));
}

WebKitWebView* view_of(gpointer data) { return WEBKIT_WEB_VIEW(data); }

// Runs the command on the page's current focus and selection.
void run_editing(gpointer view, const char* command) {
  webkit_web_view_execute_editing_command(view_of(view), command);
}

// Through the windows' own closing, so that quitting asks what closing asks.
void on_quit(GSimpleAction*, GVariant*, gpointer app) { close_every_window(GTK_APPLICATION(app)); }
void on_print(GSimpleAction*, GVariant*, gpointer view) {
  // The print dialog is parented to the view's top-level window.
  print_page(view_of(view), GTK_WINDOW(gtk_widget_get_toplevel(GTK_WIDGET(view_of(view)))));
}
void on_close(GSimpleAction*, GVariant*, gpointer window) { gtk_window_close(GTK_WINDOW(window)); }
void on_minimize(GSimpleAction*, GVariant*, gpointer window) { gtk_window_iconify(GTK_WINDOW(window)); }
void on_fullscreen(GSimpleAction*, GVariant*, gpointer window) {
  GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(window));
  // A window that is not yet realized has no GdkWindow and counts as not full screen, so the first
  // toggle enters full screen.
  bool full = surface != nullptr && (gdk_window_get_state(surface) & GDK_WINDOW_STATE_FULLSCREEN) != 0;
  if (full) {
    gtk_window_unfullscreen(GTK_WINDOW(window));
  } else {
    gtk_window_fullscreen(GTK_WINDOW(window));
  }
}
void on_undo(GSimpleAction*, GVariant*, gpointer view) { run_editing(view, WEBKIT_EDITING_COMMAND_UNDO); }
void on_redo(GSimpleAction*, GVariant*, gpointer view) { run_editing(view, WEBKIT_EDITING_COMMAND_REDO); }
void on_cut(GSimpleAction*, GVariant*, gpointer view) { run_editing(view, WEBKIT_EDITING_COMMAND_CUT); }
void on_copy(GSimpleAction*, GVariant*, gpointer view) { run_editing(view, WEBKIT_EDITING_COMMAND_COPY); }
void on_paste(GSimpleAction*, GVariant*, gpointer view) { run_editing(view, WEBKIT_EDITING_COMMAND_PASTE); }
void on_select_all(GSimpleAction*, GVariant*, gpointer view) { run_editing(view, WEBKIT_EDITING_COMMAND_SELECT_ALL); }

}  // namespace

void install_default_menu(GtkApplication* app, GtkApplicationWindow* window, WebKitWebView* view) {
  const GActionEntry app_actions[] = {{"quit", on_quit, nullptr, nullptr, nullptr, {}}};
  // Added to the application, which makes the name "app.quit"; the handler receives the
  // application.
  g_action_map_add_action_entries(G_ACTION_MAP(app), app_actions, G_N_ELEMENTS(app_actions), app);

  const GActionEntry window_actions[] = {
      {"close", on_close, nullptr, nullptr, nullptr, {}},
      {"minimize", on_minimize, nullptr, nullptr, nullptr, {}},
      {"fullscreen", on_fullscreen, nullptr, nullptr, nullptr, {}},
  };
  // Added to the window with the window as data, giving win.close, win.minimize and
  // win.fullscreen.
  g_action_map_add_action_entries(G_ACTION_MAP(window), window_actions, G_N_ELEMENTS(window_actions), window);

  const GActionEntry view_actions[] = {
      {"undo", on_undo, nullptr, nullptr, nullptr, {}},      {"redo", on_redo, nullptr, nullptr, nullptr, {}},
      {"cut", on_cut, nullptr, nullptr, nullptr, {}},        {"copy", on_copy, nullptr, nullptr, nullptr, {}},
      {"paste", on_paste, nullptr, nullptr, nullptr, {}},    {"select-all", on_select_all, nullptr, nullptr, nullptr, {}},
      {"print", on_print, nullptr, nullptr, nullptr, {}},
  };
  // Also added to the window, hence the "win." prefix, but the handlers receive the view pointer
  // without taking a reference, so the view must outlive these actions.
  g_action_map_add_action_entries(G_ACTION_MAP(window), view_actions, G_N_ELEMENTS(view_actions), view);

  // Each accelerator list ends with nullptr, as gtk_application_set_accels_for_action expects.
  const std::array<const char*, 2> quit_keys{"<Control>q", nullptr};
  const std::array<const char*, 2> close_keys{"<Control>w", nullptr};
  const std::array<const char*, 2> fullscreen_keys{"F11", nullptr};
  const std::array<const char*, 2> print_keys{"<Control>p", nullptr};
  gtk_application_set_accels_for_action(app, "app.quit", quit_keys.data());
  gtk_application_set_accels_for_action(app, "win.close", close_keys.data());
  gtk_application_set_accels_for_action(app, "win.fullscreen", fullscreen_keys.data());
  gtk_application_set_accels_for_action(app, "win.print", print_keys.data());

  auto file = GObjectPtr<GMenu>::adopt(g_menu_new());
  // Separate sections put separators between the groups.
  add_section(file.get(), {{"Print…", "win.print"}});
  add_section(file.get(), {{"Close Window", "win.close"}});
  add_section(file.get(), {{"Quit Corvane", "app.quit"}});
  auto edit = GObjectPtr<GMenu>::adopt(g_menu_new());
  add_section(edit.get(), {{"Undo", "win.undo"}, {"Redo", "win.redo"}});
  add_section(edit.get(), {{"Cut", "win.cut"}, {"Copy", "win.copy"}, {"Paste", "win.paste"}});
  add_section(edit.get(), {{"Select All", "win.select-all"}});
  auto view_menu = GObjectPtr<GMenu>::adopt(g_menu_new());
  add_section(view_menu.get(), {{"Toggle Full Screen", "win.fullscreen"}});
  auto window_menu = GObjectPtr<GMenu>::adopt(g_menu_new());
  add_section(window_menu.get(), {{"Minimize", "win.minimize"}});

  auto bar = GObjectPtr<GMenu>::adopt(g_menu_new());
  // The underscore marks the mnemonic letter of each menu title.
  add_submenu(bar.get(), "_File", file.get());
  add_submenu(bar.get(), "_Edit", edit.get());
  add_submenu(bar.get(), "_View", view_menu.get());
  add_submenu(bar.get(), "_Window", window_menu.get());
  // The application takes its own reference to the bar; the bar's "win." items act on the window
  // that shows it.
  gtk_application_set_menubar(app, G_MENU_MODEL(bar.get()));
}

}  // namespace corvane

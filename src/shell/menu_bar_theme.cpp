/*
 * Restyles GTK's menu bar and menus to follow the page's dark class. An injected script posts a
 * boolean through the corvaneTheme message handler when the page loads and on each class change of
 * its root. on_theme turns that message into a call to show_dark. show_dark adds or removes one
 * shared CSS provider for the default screen, and only when the wanted state differs from what it
 * last applied.
 */
#include "shell/menu_bar_theme.h"

#include <gtk/gtk.h>


namespace corvane {

namespace {

// Must match the detail of the signal connected in follow_page_theme and the handler name the
// script posts through.
constexpr const char* kHandlerName = "corvaneTheme";

// Tells the shell now, and again whenever the root element's classes change.
constexpr const char* kReportScript = R"(
(() => {
  const root = document.documentElement;
  if (!root) return;
  const report = () => window.webkit.messageHandlers.corvaneTheme.postMessage(root.classList.contains("dark"));
  new MutationObserver(report).observe(root, { attributes: true, attributeFilter: ["class"] });
  report();
})();
)";

// The page's dark colours: the sidebar's for the bar, its surfaces for the menus.
constexpr const char* kDarkMenus = R"(
menubar { background: #0b1511; color: #edf5f0; box-shadow: none; border-color: #16241e; }
menubar > menuitem:hover { background: #204b3a; color: #edf5f0; }
menu, .menu, .context-menu { background: #18231e; color: #edf5f0; border-color: #213029; }
menu menuitem:hover { background: #213029; color: #edf5f0; }
menu menuitem:disabled { color: #a8b9af; }
menu separator { background: #213029; }
menu menuitem accelerator { color: #a8b9af; }
)";

// Built once, on first use, and kept for the life of the process, so adding and removing always
// refer to the same provider.
GtkCssProvider* dark_menus() {
  static GtkCssProvider* provider = [] {
    GtkCssProvider* made = gtk_css_provider_new();
    gtk_css_provider_load_from_data(made, kDarkMenus, -1, nullptr);
    return made;
  }();
  return provider;
}

// Remembers the state last applied, so repeated identical reports do nothing and the provider is
// never added twice.
void show_dark(bool dark) {
  static bool shown = false;
  if (dark == shown) return;
  GdkScreen* screen = gdk_screen_get_default();
  // With no default screen, shown stays unchanged, so the next report tries again.
  if (screen == nullptr) return;
  if (dark) {
    gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(dark_menus()),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  } else {
    gtk_style_context_remove_provider_for_screen(screen, GTK_STYLE_PROVIDER(dark_menus()));
  }
  shown = dark;
}

// Anything but a boolean true, including a malformed message, counts as light.
void on_theme(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer) {
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  show_dark(jsc_value_is_boolean(value) && jsc_value_to_boolean(value));
}

}  // namespace

void follow_page_theme(WebKitUserContentManager* manager) {
  // Connected before the handler is registered, so no message is posted without a listener.
  g_signal_connect(manager, "script-message-received::corvaneTheme", G_CALLBACK(on_theme), nullptr);
  webkit_user_content_manager_register_script_message_handler(manager, kHandlerName);
  // Injected at document end into the top frame only, so the root element exists when the script
  // first reports.
  WebKitUserScript* report = webkit_user_script_new(kReportScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_END, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager, report);
  // The manager keeps its own reference once the script is added, so this one is dropped.
  webkit_user_script_unref(report);
}

}  // namespace corvane

/*
 * Builds the app's single window. It creates a web context with per-identifier data and cache
 * folders and the app scheme, a web view with its settings, and a GTK window sized from the
 * config. The window carries the menu, the close guard, the file inputs, the theme and the IPC
 * bridge. Navigation inside the view is limited to the app origin, and new-window requests for web
 * URLs go to the system opener. on_destroy drops the bridge and clears the widget pointers, so
 * later title and present calls do nothing. With automation enabled, WebDriver sessions are handed
 * the existing view.
 */
#include "shell/main_window.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "shell/app_folders.h"
#include "shell/app_menu.h"
#include "shell/app_page_calls.h"
#include "shell/app_scheme.h"
#include "shell/file_chooser.h"
#include "shell/menu_bar_theme.h"
#include "shell/web_url.h"

namespace corvane {

namespace {

// Inside the app's origin: the scheme, the host, then a path.
bool is_app_url(std::string_view uri) { return is_in_origin(uri, kAppOrigin); }

// Developer extras and console output to stdout are on only in builds without NDEBUG. Scripts can
// never open windows by themselves.
WebKitSettings* make_settings() {
  WebKitSettings* settings = webkit_settings_new();
#ifdef NDEBUG
  constexpr bool kDeveloperBuild = false;
#else
  constexpr bool kDeveloperBuild = true;
#endif
  webkit_settings_set_enable_developer_extras(settings, kDeveloperBuild);
  webkit_settings_set_enable_write_console_messages_to_stdout(settings, kDeveloperBuild);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  return settings;
}

// The context keeps the data manager, so the reference returned by _new is dropped at once.
WebKitWebContext* make_context(const ShellConfig& config) {
  const WebDataFolders folders = web_data_folders(config.identifier);
  WebKitWebsiteDataManager* data = webkit_website_data_manager_new("base-data-directory", folders.data.c_str(),
                                                                    "base-cache-directory", folders.cache.c_str(),
                                                                    nullptr);
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data);
  g_object_unref(data);
  return context;
}

}  // namespace

MainWindow::MainWindow(GtkApplication* app, const ShellConfig& config, bool automation, InvokeHandler invoke,
                       Opener& opener, QuitQuestion quit_question)
    : config_(config),
      opener_(opener),
      context_(GObjectPtr<WebKitWebContext>::adopt(make_context(config))),
      content_(GObjectPtr<WebKitUserContentManager>::adopt(webkit_user_content_manager_new())) {
  // The scheme is registered on the context before the view exists, so the view's first load can
  // already use app URLs.
  register_app_scheme(context_.get());

  WebKitSettings* settings = make_settings();
  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_.get(), "user-content-manager",
                                       content_.get(), "settings", settings, "is-controlled-by-automation",
                                       automation ? TRUE : FALSE, nullptr));
  // The view holds the settings, so the local reference from webkit_settings_new is released.
  g_object_unref(settings);
  g_signal_connect(view_, "decide-policy", G_CALLBACK(on_decide_policy), this);
  g_signal_connect(view_, "notify::title", G_CALLBACK(on_title_changed), this);

  window_ = gtk_application_window_new(app);
  gtk_widget_set_name(window_, config.window.label.c_str());
  gtk_window_set_title(GTK_WINDOW(window_), config.window.title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(window_), config.window.width, config.window.height);
  // Only min_width and min_height are read, because the mask is GDK_HINT_MIN_SIZE.
  GdkGeometry minimum{};
  minimum.min_width = config.window.min_width;
  minimum.min_height = config.window.min_height;
  gtk_window_set_geometry_hints(GTK_WINDOW(window_), nullptr, &minimum, GDK_HINT_MIN_SIZE);
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
  install_default_menu(app, GTK_APPLICATION_WINDOW(window_), view_);
  guard_closing(GTK_WINDOW(window_), std::move(quit_question));
  serve_file_inputs(view_, GTK_WINDOW(window_));
  follow_page_theme(content_.get());
  g_signal_connect(window_, "destroy", G_CALLBACK(on_destroy), this);

  // The bridge is created after the window exists, because dialogs need it as their parent.
  // on_destroy resets the bridge before the view and window pointers go.
  bridge_ = std::make_unique<IpcBridge>(content_.get(), view_, GTK_WINDOW(window_), std::move(invoke));

  // Automation is allowed on the context only when the flag was given, and only then is a session
  // handler connected.
  if (automation) {
    webkit_web_context_set_automation_allowed(context_.get(), TRUE);
    g_signal_connect(context_.get(), "automation-started", G_CALLBACK(on_automation_started), this);
  }
}

MainWindow::~MainWindow() {
  // The context's handlers carry `this`, so they are removed before the object goes. Destroying a
  // window that still exists runs on_destroy.
  g_signal_handlers_disconnect_by_data(context_.get(), this);
  if (window_ != nullptr) gtk_widget_destroy(window_);  // runs on_destroy
}

void MainWindow::on_destroy(GtkWidget*, gpointer self) {
  auto* window = static_cast<MainWindow*>(self);
  // Nothing may answer into the page or parent a dialog once the window is gone.
  window->bridge_.reset();
  g_signal_handlers_disconnect_by_data(window->view_, window);
  g_signal_handlers_disconnect_by_data(window->window_, window);
  window->view_ = nullptr;
  window->window_ = nullptr;
}

void MainWindow::on_title_changed(WebKitWebView* view, GParamSpec*, gpointer self) {
  auto* window = static_cast<MainWindow*>(self);
  if (window->window_ == nullptr) return;
  const gchar* title = webkit_web_view_get_title(view);
  const bool untitled = title == nullptr || *title == '\0';
  gtk_window_set_title(GTK_WINDOW(window->window_), untitled ? window->config_.window.title.c_str() : title);
}

// Unlike present(), this does not check for a destroyed window, so it must be called while the
// window exists.
void MainWindow::open() {
  webkit_web_view_load_uri(view_, config_.start_url.c_str());
  gtk_widget_show_all(window_);
}

void MainWindow::present() {
  if (window_ != nullptr) gtk_window_present(GTK_WINDOW(window_));
}

// Response decisions keep WebKit's default. A new-window request opens only a web URL, and only in
// the system opener, and is always ignored in the view. A navigation proceeds only inside the app
// origin. For example, an https link with target _blank goes to the browser, while the same link
// followed in place is simply ignored.
gboolean MainWindow::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                      gpointer self) {
  auto* window = static_cast<MainWindow*>(self);
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;  // WebKit's default handling

  // Every type but a response is a navigation or a new-window action, and both are navigation
  // policy decisions.
  auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
  WebKitURIRequest* request = webkit_navigation_action_get_request(
      webkit_navigation_policy_decision_get_navigation_action(navigation));
  const std::string uri = webkit_uri_request_get_uri(request);

  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    if (is_web_url(uri)) {
      if (auto opened = window->opener_.open(uri); !opened) g_warning("could not open %s: %s", uri.c_str(), opened.error().c_str());
    }
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  if (is_app_url(uri)) {
    webkit_policy_decision_use(decision);
  } else {
    webkit_policy_decision_ignore(decision);
  }
  return TRUE;
}

void MainWindow::on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer self) {
  auto* window = static_cast<MainWindow*>(self);
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, window->config_.product_name.c_str());
  unsigned major = 0, minor = 0, micro = 0;
  // Fields that sscanf does not parse stay 0, so "2.5" gives 2.5.0.
  std::sscanf(window->config_.version.c_str(), "%u.%u.%u", &major, &minor, &micro);
  webkit_application_info_set_version(info, major, minor, micro);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  // The handler hands each automation session the existing view rather than a new one.
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_automation_view), self);
}

WebKitWebView* MainWindow::on_create_automation_view(WebKitAutomationSession*, gpointer self) {
  // The app has one window: the driver gets it rather than a new one.
  return static_cast<MainWindow*>(self)->view_;
}

}  // namespace corvane

// MainWindow: the app's one window, "main", and the web view that shows the
// page from the app scheme. Main thread only.
//
// The view navigates only inside the app's origin; a link that asks for a
// new window opens in the default browser when it is a web URL and is
// dropped otherwise. Developer extras (the inspector) exist only in debug
// builds. With automation, the view is the one WebKitWebDriver drives.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>

#include "runtime/platform.h"
#include "shell/gobject_ptr.h"
#include "shell/ipc_bridge.h"
#include "shell/quit_guard.h"
#include "shell/shell_config.h"

namespace corvane {

class MainWindow {
 public:
  MainWindow(GtkApplication* app, const ShellConfig& config, bool automation, InvokeHandler invoke, Opener& opener,
             QuitQuestion quit_question);
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;
  ~MainWindow();

  // Loads the page and shows the window.
  void open();
  void present();

 private:
  static gboolean on_decide_policy(WebKitWebView* view, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, gpointer self);
  static void on_destroy(GtkWidget* widget, gpointer self);
  // The window's title follows the page's ("Investments · Corvane"), and is
  // the configured title while the page has none.
  static void on_title_changed(WebKitWebView* view, GParamSpec* property, gpointer self);
  static void on_automation_started(WebKitWebContext* context, WebKitAutomationSession* session, gpointer self);
  static WebKitWebView* on_create_automation_view(WebKitAutomationSession* session, gpointer self);

  const ShellConfig& config_;
  Opener& opener_;
  GObjectPtr<WebKitWebContext> context_;
  GObjectPtr<WebKitUserContentManager> content_;
  GtkWidget* window_ = nullptr;   // owned by GTK's list of toplevels; null once destroyed
  WebKitWebView* view_ = nullptr;  // owned by window_
  std::unique_ptr<IpcBridge> bridge_;
};

}  // namespace corvane

// IpcBridge: the page's window.__CORVANE__, carried by the web view's
// "ipc" script message handler with reply.
//
// The bridge script (bridge.js) is installed as a user script at document
// start, so it exists before any script of the page runs. Every call gets
// exactly one answer, always delivered on the main thread: a command's
// answer (whichever thread produced it), "Command <name> not found" for a
// name the handler declines, a dialog's path or null, or the error text of
// a malformed call.
#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "runtime/dispatcher.h"

namespace corvane {

// Hands one command to the application. Answers false when the name is
// declined (then `respond` is never called); otherwise calls `respond`
// exactly once, on any thread.
using InvokeHandler = std::function<bool(std::string_view command, nlohmann::json args, Responder respond)>;

class IpcBridge {
 public:
  // `window` is the parent of file dialogs; `view` shows the page. The bridge
  // must outlive none of them.
  IpcBridge(WebKitUserContentManager* manager, WebKitWebView* view, GtkWindow* window, InvokeHandler invoke);
  IpcBridge(const IpcBridge&) = delete;
  IpcBridge& operator=(const IpcBridge&) = delete;
  ~IpcBridge();

 private:
  static gboolean on_message(WebKitUserContentManager* manager, JSCValue* message, WebKitScriptMessageReply* reply,
                             gpointer self);
  void handle(JSCValue* message, WebKitScriptMessageReply* reply);

  WebKitUserContentManager* manager_;
  WebKitWebView* view_;
  GtkWindow* window_;
  std::string key_;  // the bridge script's, for this window's life
  InvokeHandler invoke_;
  gulong handler_id_ = 0;
};

}  // namespace corvane

#include "shell/ipc_bridge.h"

#include <sodium.h>

#include <cstring>
#include <memory>
#include <string>
#include <variant>

#include "shell/app_page_calls.h"
#include "shell/app_scheme.h"
#include "shell/bridge_protocol.h"
#include "shell/bridge_words.h"
#include "shell/file_dialogs.h"
#include "shell/gobject_ptr.h"
#include "shell/main_thread.h"
#include "shell/shell_scripts.h"

namespace corvane {

namespace {

constexpr const char* kHandlerName = "ipc";

// One call waiting for its answer. Created on the main thread, answered and
// destroyed there too.
class PendingReply {
 public:
  PendingReply(WebKitScriptMessageReply* reply, JSCContext* context)
      : reply_(webkit_script_message_reply_ref(reply)), context_(GObjectPtr<JSCContext>::ref(context)) {}
  PendingReply(const PendingReply&) = delete;
  PendingReply& operator=(const PendingReply&) = delete;
  ~PendingReply() { webkit_script_message_reply_unref(reply_); }

  // A reply up to the limit goes as a list of words, wiped once WebKit has
  // its copy (see bridge_words.h); a longer one as a string.
  void send(const std::string& reply_text) {
    if (reply_text.size() > kBridgeWordsLimit) {
      auto value = GObjectPtr<JSCValue>::adopt(jsc_value_new_string(context_.get(), reply_text.c_str()));
      webkit_script_message_reply_return_value(reply_, value.get());
      return;
    }
    auto list = new_reply_words(context_.get(), reply_text);
    webkit_script_message_reply_return_value(reply_, list.get());
    wipe_words(list.get());
  }

 private:
  WebKitScriptMessageReply* reply_;
  GObjectPtr<JSCContext> context_;
};

// Answers `pending` on the main thread and then releases it there, whatever
// thread the answer comes from.
void answer_on_main(std::shared_ptr<PendingReply> pending, Answer answer) {
  post_to_main([pending = std::move(pending), text = bridge_reply(std::move(answer))]() mutable {
    pending->send(text);
    pending.reset();
  });
}

// The call in the message, read in place (a spreadsheet's bytes make
// megabytes of it), when the app's own page sent it. Passwords and ledger
// rows travel in it: every copy made here is wiped.
std::expected<BridgeRequest, std::string> read_message(JSCValue* message, WebKitWebView* view, std::string_view key) {
  const MessageWords words(message);
  auto wipe_and_free = [](gchar* text) {
    sodium_memzero(text, std::strlen(text));
    g_free(text);
  };
  std::unique_ptr<gchar, decltype(wipe_and_free)> text(
      !words.is_words() && jsc_value_is_string(message) ? jsc_value_to_string(message) : nullptr, wipe_and_free);
  const std::string_view sent = words.is_words() ? words.text() : text ? std::string_view(text.get()) : "";
  const gchar* page_uri = view != nullptr ? webkit_web_view_get_uri(view) : nullptr;
  auto call = app_page_call(page_uri != nullptr ? page_uri : "", kAppOrigin, key, sent);
  if (!call) return std::unexpected(std::string(kAppPageRefusedText));
  return read_bridge_request(*call);
}

}  // namespace

IpcBridge::IpcBridge(WebKitUserContentManager* manager, WebKitWebView* view, GtkWindow* window, InvokeHandler invoke)
    : manager_(manager), view_(view), window_(window), key_(new_bridge_key()), invoke_(std::move(invoke)) {
  const std::string source = script_with_key(shell_bridge_script(), key_);
  WebKitUserScript* script =
      webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager_, script);
  webkit_user_script_unref(script);

  handler_id_ = g_signal_connect(manager_, "script-message-with-reply-received::ipc", G_CALLBACK(on_message), this);
  webkit_user_content_manager_register_script_message_handler_with_reply(manager_, kHandlerName, nullptr);
}

IpcBridge::~IpcBridge() {
  webkit_user_content_manager_unregister_script_message_handler(manager_, kHandlerName);
  g_signal_handler_disconnect(manager_, handler_id_);
}

gboolean IpcBridge::on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                               gpointer self) {
  static_cast<IpcBridge*>(self)->handle(message, reply);
  return TRUE;  // the reply is ours to answer, later
}

void IpcBridge::handle(JSCValue* message, WebKitScriptMessageReply* reply) {
  auto pending = std::make_shared<PendingReply>(reply, jsc_value_get_context(message));
  auto request = read_message(message, view_, key_);
  if (!request) {
    answer_on_main(pending, std::unexpected(request.error()));
    return;
  }

  if (auto* call = std::get_if<InvokeRequest>(&*request)) {
    // The responder hands its reference over when called, so that the last
    // reference always drops on the main thread, not where the answer came from.
    Responder respond = [pending](Answer answer) mutable { answer_on_main(std::move(pending), std::move(answer)); };
    if (!invoke_(call->command, std::move(call->args), std::move(respond))) {
      answer_on_main(pending, std::unexpected(command_not_found_text(call->command)));
    }
    return;
  }

  show_file_dialog(window_, std::get<DialogRequest>(*request), [pending](std::optional<std::string> path) {
    answer_on_main(pending, path ? nlohmann::ordered_json(*path) : nlohmann::ordered_json(nullptr));
  });
}

}  // namespace corvane

// The messages between the page's bridge script and the native side, the
// same for the desktop shell and the development host.
//
// A call is one JSON text:
//   {"kind": "invoke", "cmd": NAME, "args": {...}}    (args default to {})
//   {"kind": "openDialog", "options": {...}}
//   {"kind": "saveDialog", "options": {...}}
// and its answer one JSON text, {"ok": VALUE} or {"error": TEXT}, which the
// bridge script turns into a resolved or rejected promise. The answer
// travels as text because the web view's bridge does not keep the key order
// of objects.
#pragma once

#include <expected>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "runtime/command.h"
#include "shell/dialog_request.h"

namespace corvane {

struct InvokeRequest {
  std::string command;
  nlohmann::json args;
};

using BridgeRequest = std::variant<InvokeRequest, DialogRequest>;

// The call in `text`, or the error text answered for a malformed one. The
// text is read once into the call's arguments; an argument the command takes
// as a list of bytes may arrive as a binary value (see read_byte_list). A
// message nested deeper than an argument may (kMaxJsonDepth) is refused
// without building anything below that depth: "invalid args `<key>` for
// command `<command>`: nested deeper than 256 levels" when the depth is in
// an argument, else "invalid IPC message: nested deeper than 256 levels".
[[nodiscard]] std::expected<BridgeRequest, std::string> read_bridge_request(std::string_view text);

// {"cmd": NAME, "args": {...}} as the development host's POST /ipc carries
// it; the arguments are moved out of `body`.
[[nodiscard]] std::expected<InvokeRequest, std::string> read_invoke_request(nlohmann::json&& body);
// The same from its text, read like read_bridge_request; text that is not
// JSON answers "invalid IPC message: not JSON".
[[nodiscard]] std::expected<InvokeRequest, std::string> read_invoke_text(std::string_view text);

// The reply to an answer, {"ok": VALUE} or {"error": TEXT}, in three parts
// that make it when written one after the other: a sender that can write
// pieces sends the value's text as it is, without joining them.
struct BridgeReply {
  std::string_view head;  // {"ok": or {"error":
  std::string value;      // the value's JSON text, moved out of the answer
  static constexpr std::string_view kTail = "}";

  [[nodiscard]] std::size_t size() const { return head.size() + value.size() + kTail.size(); }
  // The whole reply, built in the value's own buffer.
  [[nodiscard]] std::string joined() &&;
};
inline constexpr std::string_view kOkHead = "{\"ok\":";
inline constexpr std::string_view kErrorHead = "{\"error\":";

[[nodiscard]] BridgeReply bridge_reply_parts(Answer answer);
[[nodiscard]] std::string bridge_reply(Answer answer);

}  // namespace corvane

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

// The call in `text`, or the error text answered for a malformed one. A
// message nested deeper than an argument may (kMaxJsonDepth) is refused
// before any value is built: "invalid args `<key>` for command `<command>`:
// nested deeper than 256 levels" when the depth is in an argument, else
// "invalid IPC message: nested deeper than 256 levels".
[[nodiscard]] std::expected<BridgeRequest, std::string> read_bridge_request(std::string_view text);

// {"cmd": NAME, "args": {...}} as the development host's POST /ipc carries it.
[[nodiscard]] std::expected<InvokeRequest, std::string> read_invoke_request(const nlohmann::json& body);
// The same from its text, refused like read_bridge_request when too deep;
// text that is not JSON answers "invalid IPC message: not JSON".
[[nodiscard]] std::expected<InvokeRequest, std::string> read_invoke_text(std::string_view text);

// {"ok": VALUE} or {"error": TEXT}.
[[nodiscard]] std::string bridge_reply(const Answer& answer);

}  // namespace corvane

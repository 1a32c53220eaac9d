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

// The call in `text`, or the error text answered for a malformed one.
[[nodiscard]] std::expected<BridgeRequest, std::string> read_bridge_request(std::string_view text);

// {"cmd": NAME, "args": {...}} as the development host's POST /ipc carries it.
[[nodiscard]] std::expected<InvokeRequest, std::string> read_invoke_request(const nlohmann::json& body);

// {"ok": VALUE} or {"error": TEXT}.
[[nodiscard]] std::string bridge_reply(const Answer& answer);

}  // namespace corvane

#include "shell/bridge_protocol.h"

namespace corvane {

std::expected<InvokeRequest, std::string> read_invoke_request(const nlohmann::json& body) {
  auto command = body.is_object() ? body.find("cmd") : body.end();
  if (!body.is_object() || command == body.end() || !command->is_string()) {
    return std::unexpected(std::string("invalid IPC message: no command name"));
  }
  auto args = body.find("args");
  return InvokeRequest{command->get<std::string>(),
                       args == body.end() || args->is_null() ? nlohmann::json::object() : *args};
}

std::expected<BridgeRequest, std::string> read_bridge_request(std::string_view text) {
  nlohmann::json message = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (message.is_discarded() || !message.is_object()) {
    return std::unexpected(std::string("invalid IPC message: not a JSON object"));
  }
  auto kind_field = message.find("kind");
  const std::string kind =
      kind_field != message.end() && kind_field->is_string() ? kind_field->get<std::string>() : "";
  if (kind == "invoke") return read_invoke_request(message);
  if (kind == "openDialog" || kind == "saveDialog") {
    auto options = message.find("options");
    return read_dialog_request(kind == "openDialog" ? DialogKind::open : DialogKind::save,
                               options == message.end() ? nlohmann::json() : *options);
  }
  return std::unexpected("invalid IPC message: unknown kind \"" + kind + "\"");
}

std::string bridge_reply(const Answer& answer) {
  // Written around the answer rather than by wrapping it in a new object: a
  // portfolio read answers megabytes, and a deep copy of it costs as much as
  // the writing. Replacement instead of an exception: a lossy answer beats
  // none at all.
  auto text = [](const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  };
  if (answer) return "{\"ok\":" + text(*answer) + "}";
  return "{\"error\":" + text(nlohmann::ordered_json(answer.error())) + "}";
}

}  // namespace corvane

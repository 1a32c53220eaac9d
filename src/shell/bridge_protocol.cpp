#include "shell/bridge_protocol.h"

#include <optional>

#include "util/json_depth.h"

namespace corvane {

namespace {

// Reads a message as SAX events, building nothing, to find whether any part
// nests deeper than an argument may and, when it does, which argument: a
// message that deep is refused before a value is built, so nothing can
// recurse over it. An argument's value starts two levels down (message,
// args).
class DepthScan {
 public:
  using json = nlohmann::json;
  static constexpr std::size_t kMessageDepth = kMaxJsonDepth + 2;

  // The refusal for a message that nests too deep, or none.
  [[nodiscard]] std::optional<std::string> refusal() const {
    if (!too_deep_) return std::nullopt;
    if (deep_top_key_ == "args" && !deep_arg_key_.empty() && !command_.empty()) {
      return invalid_args_text(deep_arg_key_, command_, kJsonTooDeepReason);
    }
    return std::string("invalid IPC message: ") + kJsonTooDeepReason;
  }

  bool null() { return true; }
  bool boolean(bool) { return true; }
  bool number_integer(json::number_integer_t) { return true; }
  bool number_unsigned(json::number_unsigned_t) { return true; }
  bool number_float(json::number_float_t, const json::string_t&) { return true; }
  bool binary(json::binary_t&) { return true; }
  bool string(json::string_t& value) {
    if (depth_ == 1 && top_key_ == "cmd") command_ = value;
    return true;
  }
  bool key(json::string_t& name) {
    if (depth_ == 1) top_key_ = name;
    if (depth_ == 2) arg_key_ = name;
    return true;
  }
  bool start_object(std::size_t) { return open(); }
  bool start_array(std::size_t) { return open(); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  // A malformed message is left to the parser that follows, which words it.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

 private:
  bool open() {
    ++depth_;
    if (depth_ > kMessageDepth && !too_deep_) {
      too_deep_ = true;
      deep_top_key_ = top_key_;
      deep_arg_key_ = depth_ > 2 ? arg_key_ : "";
    }
    // Scanning on finds the command name when it comes after the arguments.
    return true;
  }
  bool close() {
    if (depth_ == 2) arg_key_.clear();
    if (depth_ == 1) top_key_.clear();
    --depth_;
    return true;
  }

  std::size_t depth_ = 0;
  std::string top_key_, arg_key_, command_;
  bool too_deep_ = false;
  std::string deep_top_key_, deep_arg_key_;
};

std::optional<std::string> depth_refusal(std::string_view text) {
  DepthScan scan;
  (void)nlohmann::json::sax_parse(text, &scan);
  return scan.refusal();
}

}  // namespace

std::expected<InvokeRequest, std::string> read_invoke_request(const nlohmann::json& body) {
  auto command = body.is_object() ? body.find("cmd") : body.end();
  if (!body.is_object() || command == body.end() || !command->is_string()) {
    return std::unexpected(std::string("invalid IPC message: no command name"));
  }
  auto args = body.find("args");
  return InvokeRequest{command->get<std::string>(),
                       args == body.end() || args->is_null() ? nlohmann::json::object() : *args};
}

std::expected<InvokeRequest, std::string> read_invoke_text(std::string_view text) {
  if (auto refused = depth_refusal(text)) return std::unexpected(*refused);
  nlohmann::json body = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (body.is_discarded()) return std::unexpected(std::string("invalid IPC message: not JSON"));
  return read_invoke_request(body);
}

std::expected<BridgeRequest, std::string> read_bridge_request(std::string_view text) {
  if (auto refused = depth_refusal(text)) return std::unexpected(*refused);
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

// libFuzzer target: any text as a message from the page, read by the bridge
// and by the JSON library itself, which must agree: the bridge reads its
// messages in one pass of its own (depth bound, lists of bytes read straight
// into bytes), and whatever it makes of a message must be what the JSON text
// says. Every reply must read back as the answer it carries.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz_support.h"
#include "runtime/dispatcher.h"
#include "shell/bridge_protocol.h"
#include "util/json_depth.h"
#include "util/text.h"

namespace corvane {

// The bridge asks the command table which arguments are lists of bytes; the
// table links every command of the app. Here every argument named "bytes" is
// one, as it is for the commands that take a file.
bool is_byte_list_argument(std::string_view, std::string_view key) { return key == "bytes"; }

}  // namespace corvane

namespace {

using corvane::fuzzing::check;
using nlohmann::json;

// `value` with every binary value (a list of bytes the bridge read as
// bytes) written as the array of numbers it came from.
json without_binary(const json& value) {
  if (value.is_binary()) {
    json numbers = json::array();
    for (std::uint8_t byte : value.get_binary()) numbers.push_back(byte);
    return numbers;
  }
  if (value.is_array()) {
    json copy = json::array();
    for (const json& element : value) copy.push_back(without_binary(element));
    return copy;
  }
  if (value.is_object()) {
    json copy = json::object();
    for (const auto& [key, element] : value.items()) copy[key] = without_binary(element);
    return copy;
  }
  return value;
}

// How many levels of arrays and objects `value` nests (a scalar is 0),
// found without recursion.
std::size_t depth_of(const json& value) {
  std::size_t deepest = 0;
  std::vector<std::pair<const json*, std::size_t>> pending{{&value, 1}};
  while (!pending.empty()) {
    auto [at, level] = pending.back();
    pending.pop_back();
    if (!at->is_structured()) continue;
    deepest = std::max(deepest, level);
    for (const json& element : *at) pending.emplace_back(&element, level + 1);
  }
  return deepest;
}

void check_invoke(const json& message, const std::expected<corvane::BridgeRequest, std::string>& read) {
  auto command = message.find("cmd");
  if (command == message.end() || !command->is_string()) {
    check(!read && read.error() == "invalid IPC message: no command name");
    return;
  }
  check(read.has_value());
  const auto* invoke = std::get_if<corvane::InvokeRequest>(&*read);
  check(invoke != nullptr);
  check(invoke->command == command->get<std::string>());
  auto args = message.find("args");
  const json expected = args == message.end() || args->is_null() ? json::object() : *args;
  check(without_binary(invoke->args) == expected);
}

void check_reply_round_trips(const json& value, std::string_view text) {
  const json ok = json::parse(corvane::bridge_reply(nlohmann::ordered_json(value)));
  check(ok == json{{"ok", value}});
  const json error = json::parse(corvane::bridge_reply(std::unexpected(std::string(text))));
  check(error == json{{"error", corvane::lossy_utf8(text)}});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto read = corvane::read_bridge_request(text);
  const json message = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (message.is_discarded()) {
    check(!read.has_value());
    return 0;
  }
  // A message deeper than an argument may be (two levels for the message and
  // its args) is refused before it is built.
  if (depth_of(message) > corvane::kMaxJsonDepth + 2) {
    check(!read && read.error().ends_with(corvane::kJsonTooDeepReason));
    return 0;
  }
  check_reply_round_trips(message, text);
  if (!message.is_object()) {
    check(!read && read.error() == "invalid IPC message: not a JSON object");
    return 0;
  }
  auto kind = message.find("kind");
  const std::string kind_text = kind != message.end() && kind->is_string() ? kind->get<std::string>() : "";
  if (kind_text == "invoke") {
    check_invoke(message, read);
  } else if (kind_text != "openDialog" && kind_text != "saveDialog") {
    check(!read && read.error() == "invalid IPC message: unknown kind \"" + kind_text + "\"");
  }
  return 0;
}

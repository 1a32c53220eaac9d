// Commands: the native end of the page's invoke(name, args).
//
// A command is a name, whether it is answered inline, and a body that takes
// typed arguments. make_command() pairs a handler with the JSON keys of its
// arguments; the keys are read in order, before any work, and the first one
// that is missing or of the wrong type answers
//   invalid args `<key>` for command `<command>`: <reason>
// Keys a command does not ask for are ignored. A value nested deeper than
// kMaxJsonDepth answers the invalid-args text with kJsonTooDeepReason.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/platform.h"
#include "state/app_state.h"
#include "util/json_depth.h"

namespace corvane {

// A JSON value that a command has already written as text, for answers too
// large to build as a tree first (rows of a query are written as they are
// read). The text must be one complete JSON value in valid UTF-8.
class JsonText {
 public:
  explicit JsonText(std::string text) : text_(std::move(text)) {}
  [[nodiscard]] const std::string& text() const& { return text_; }
  [[nodiscard]] std::string text() && { return std::move(text_); }
  friend bool operator==(const JsonText&, const JsonText&) = default;

 private:
  std::string text_;
};

// Answers keep their keys in the order they were written: the page sees
// objects exactly as each command lays them out, whether as a tree or as
// text.
using AnswerValue = std::variant<nlohmann::ordered_json, JsonText>;
using Answer = std::expected<AnswerValue, std::string>;

// What every command body is given.
struct CommandContext {
  AppState& state;
  Platform& platform;
};

struct Command {
  std::string_view name;
  // Inline commands answer on a thread of their own, without the worker
  // queue; every other command runs as a task.
  bool is_inline = false;
  // The arguments are the handler's to take: their values are moved into it.
  std::function<Answer(CommandContext&, nlohmann::json&& args)> run;
  // The keys of the arguments that are lists of bytes, which the bridge may
  // hand over already read as bytes (a binary value) instead of an array.
  std::vector<std::string_view> byte_list_keys = {};
};

// invalid args `<key>` for command `<command>`: <reason>
std::string invalid_args_text(std::string_view key, std::string_view command, const std::string& reason);

// The reason text of a JSON type mismatch, without the reader's exception tag.
std::string json_mismatch_reason(const nlohmann::json::exception& error);

// A list of bytes: an array of integers from 0 to 255, or a binary value
// (the bridge's reading of such an array), whose bytes are moved out. The
// JSON reader alone would wrap 300 to 44 and take true as 1, silently
// changing the bytes, so anything else is a mismatch (the error is its
// reason text).
[[nodiscard]] std::expected<std::vector<std::uint8_t>, std::string> read_byte_list(nlohmann::json&& value);

namespace detail {

template <typename T>
std::expected<T, std::string> read_argument(nlohmann::json&& value) {
  if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) {
    return read_byte_list(std::move(value));
  } else if constexpr (std::is_same_v<T, nlohmann::json>) {
    return std::move(value);
  } else {
    // Texts and lists are moved out of the value; anything else is read.
    if constexpr (std::is_same_v<T, std::string>) {
      if (value.is_string()) return std::move(value.get_ref<std::string&>());
    } else if constexpr (std::is_same_v<T, std::vector<nlohmann::json>>) {
      if (value.is_array()) return std::move(value.get_ref<nlohmann::json::array_t&>());
    }
    try {
      return value.template get<T>();
    } catch (const nlohmann::json::exception& e) {
      return std::unexpected(json_mismatch_reason(e));
    }
  }
}

template <typename T>
bool extract_argument(std::optional<T>& out, nlohmann::json& args, std::string_view key, std::string_view command,
                      std::string& error) {
  auto fail = [&](const std::string& reason) {
    error = invalid_args_text(key, command, reason);
    return false;
  };
  auto found = args.is_object() ? args.find(key) : args.end();
  if (!args.is_object() || found == args.end()) {
    return fail("command " + std::string(command) + " missing required key " + std::string(key));
  }
  // Before the value is read: reading may copy it, and copying recurses.
  if (!json_depth_within_limit(*found)) return fail(kJsonTooDeepReason);
  auto value = read_argument<T>(std::move(*found));
  if (!value) return fail(value.error());
  out.emplace(std::move(*value));
  return true;
}

template <typename... Args, std::size_t... I>
// A command without arguments uses none of `args`, `command` and `keys`.
Answer call_with_arguments(CommandContext& context, [[maybe_unused]] nlohmann::json& args,
                           [[maybe_unused]] std::string_view command,
                           [[maybe_unused]] const std::array<std::string_view, sizeof...(Args)>& keys,
                           Answer (*handler)(CommandContext&, Args...), std::index_sequence<I...>) {
  std::tuple<std::optional<std::decay_t<Args>>...> values;
  std::string error;
  // The fold stops at the first argument that cannot be read.
  bool read_all = (extract_argument(std::get<I>(values), args, keys[I], command, error) && ...);
  if (!read_all) return std::unexpected(error);
  return handler(context, std::move(*std::get<I>(values))...);
}

}  // namespace detail

// A task command whose handler takes the arguments named by `keys`, in order.
// Each argument type is read with nlohmann::json's get<T>(): std::string,
// std::vector<std::string>, std::vector<std::uint8_t>, nlohmann::json for
// any value, or a type with its own from_json. Texts, values, lists of values
// and lists of bytes are moved out of the arguments, never copied.
template <typename... Args>
Command make_command(std::string_view name, std::array<std::string_view, sizeof...(Args)> keys,
                     Answer (*handler)(CommandContext&, Args...)) {
  std::vector<std::string_view> byte_list_keys;
  std::size_t position = 0;
  ((std::is_same_v<std::decay_t<Args>, std::vector<std::uint8_t>> ? byte_list_keys.push_back(keys[position++])
                                                                  : void(++position)),
   ...);
  return Command{name, false,
                 [name, keys, handler](CommandContext& context, nlohmann::json&& args) {
                   return detail::call_with_arguments(context, args, name, keys, handler,
                                                      std::index_sequence_for<Args...>{});
                 },
                 std::move(byte_list_keys)};
}

// An inline command without arguments.
inline Command make_inline_command(std::string_view name, Answer (*handler)(CommandContext&)) {
  return Command{name, true, [handler](CommandContext& context, nlohmann::json&&) { return handler(context); }};
}

}  // namespace corvane

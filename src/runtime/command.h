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
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/platform.h"
#include "state/app_state.h"
#include "util/json_depth.h"

namespace corvane {

// Answers keep their keys in the order they were written: the page sees
// objects exactly as each command lays them out.
using Answer = std::expected<nlohmann::ordered_json, std::string>;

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
  std::function<Answer(CommandContext&, const nlohmann::json& args)> run;
};

// invalid args `<key>` for command `<command>`: <reason>
std::string invalid_args_text(std::string_view key, std::string_view command, const std::string& reason);

// The reason text of a JSON type mismatch, without the reader's exception tag.
std::string json_mismatch_reason(const nlohmann::json::exception& error);

// A list of bytes: an array of integers from 0 to 255. The JSON reader alone
// would wrap 300 to 44 and take true as 1, silently changing the bytes, so
// anything else is a mismatch (the error is its reason text).
[[nodiscard]] std::expected<std::vector<std::uint8_t>, std::string> read_byte_list(const nlohmann::json& value);

namespace detail {

template <typename T>
std::expected<T, std::string> read_argument(const nlohmann::json& value) {
  if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) {
    return read_byte_list(value);
  } else {
    try {
      return value.template get<T>();
    } catch (const nlohmann::json::exception& e) {
      return std::unexpected(json_mismatch_reason(e));
    }
  }
}

template <typename T>
bool extract_argument(std::optional<T>& out, const nlohmann::json& args, std::string_view key,
                      std::string_view command, std::string& error) {
  auto fail = [&](const std::string& reason) {
    error = invalid_args_text(key, command, reason);
    return false;
  };
  auto found = args.is_object() ? args.find(key) : args.end();
  if (!args.is_object() || found == args.end()) {
    return fail("command " + std::string(command) + " missing required key " + std::string(key));
  }
  // Before the value is read: reading copies it, and copying recurses.
  if (!json_depth_within_limit(*found)) return fail(kJsonTooDeepReason);
  auto value = read_argument<T>(*found);
  if (!value) return fail(value.error());
  out.emplace(std::move(*value));
  return true;
}

template <typename... Args, std::size_t... I>
// A command without arguments uses none of `args`, `command` and `keys`.
Answer call_with_arguments(CommandContext& context, [[maybe_unused]] const nlohmann::json& args,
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
// any value, or a type with its own from_json.
template <typename... Args>
Command make_command(std::string_view name, std::array<std::string_view, sizeof...(Args)> keys,
                     Answer (*handler)(CommandContext&, Args...)) {
  return Command{name, false, [name, keys, handler](CommandContext& context, const nlohmann::json& args) {
                   return detail::call_with_arguments(context, args, name, keys, handler,
                                                      std::index_sequence_for<Args...>{});
                 }};
}

// An inline command without arguments.
inline Command make_inline_command(std::string_view name, Answer (*handler)(CommandContext&)) {
  return Command{name, true, [handler](CommandContext& context, const nlohmann::json&) { return handler(context); }};
}

}  // namespace corvane

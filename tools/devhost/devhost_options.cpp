/*
 * Turns the devhost's arguments into DevhostOptions, with each flag taking the following argument
 * as its value. An unknown flag, a missing value or a bad value ends parsing with an error naming
 * it. A repeated flag overwrites its earlier value, except that each --endpoint sets its own named
 * field.
 */
#include "devhost_options.h"

#include <charconv>
#include <string_view>

namespace corvane::devhost {

namespace {

// Only decimal digits that fill the whole text and come to at most 65535 are accepted: "80x",
// "-1", an empty text and "70000" are refused. "0" passes and, per the header, means any free
// port.
std::expected<std::uint16_t, std::string> read_port(std::string_view text) {
  unsigned value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value > 65535) {
    return std::unexpected("invalid port: " + std::string(text));
  }
  return static_cast<std::uint16_t>(value);
}

std::expected<void, std::string> apply_endpoint(Endpoints& endpoints, std::string_view assignment) {
  const auto equals = assignment.find('=');
  // A non-empty name before the first '=' and a non-empty text after it are required, so "chart="
  // and "=x" are refused. Later '=' characters stay in the URL.
  if (equals == std::string_view::npos || equals == 0 || equals + 1 == assignment.size()) {
    return std::unexpected("invalid endpoint (NAME=URL): " + std::string(assignment));
  }
  std::string* field = endpoints.find(assignment.substr(0, equals));
  if (field == nullptr) return std::unexpected("unknown endpoint name: " + std::string(assignment.substr(0, equals)));
  std::string url(assignment.substr(equals + 1));
  while (url.ends_with('/')) url.pop_back();
  *field = std::move(url);
  return {};
}

}  // namespace

std::expected<DevhostOptions, std::string> read_devhost_options(std::span<const char* const> arguments) {
  DevhostOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view flag = arguments[i];
    // The flag is checked before its value, so an unknown last argument is reported as unknown
    // rather than as lacking a value.
    if (flag != "--data-dir" && flag != "--port" && flag != "--endpoint" && flag != "--page-dir") {
      return std::unexpected("unknown argument: " + std::string(flag));
    }
    if (i + 1 == arguments.size()) return std::unexpected(std::string(flag) + " needs a value");
    // Taking the value here means the loop's ++i then moves past both the flag and its value.
    const std::string_view value = arguments[++i];
    if (flag == "--data-dir") {
      if (value.empty()) return std::unexpected(std::string("--data-dir needs a folder"));
      // A relative folder is resolved against the current directory at the time of parsing.
      options.data_dir = std::filesystem::absolute(value);
    } else if (flag == "--page-dir") {
      if (value.empty()) return std::unexpected(std::string("--page-dir needs a folder"));
      options.page_dir = std::filesystem::absolute(value);
    } else if (flag == "--port") {
      auto port = read_port(value);
      if (!port) return std::unexpected(port.error());
      options.port = *port;
    } else if (auto applied = apply_endpoint(options.endpoints, value); !applied) {
      return std::unexpected(applied.error());
    }
  }
  // --data-dir is the only flag that must be given.
  if (options.data_dir.empty()) return std::unexpected(std::string("--data-dir is required"));
  return options;
}

}  // namespace corvane::devhost

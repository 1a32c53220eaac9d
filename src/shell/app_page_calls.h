// Which messages to the window's "ipc" handler come from the app's own page.
//
// WebKit offers the handler to every frame of the window and does not tell
// it which frame sent a message. The bridge script, installed in the top
// frame only, is given a random key when the window is made and puts it in
// front of every message; a frame without the script does not know the key,
// and no message is taken while the window shows anything but the app's own
// origin.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

inline constexpr const char* kAppPageRefusedText = "Only the app's own page may call the app";
// Where the bridge script names its key.
inline constexpr std::string_view kBridgeKeyMark = "@BRIDGE_KEY@";

// Whether `uri` is inside `origin` ("scheme://host"): the origin, then "/".
[[nodiscard]] bool is_in_origin(std::string_view uri, std::string_view origin);

// A fresh key: 32 random bytes as 64 hex digits.
[[nodiscard]] std::string new_bridge_key();

// `script` with every kBridgeKeyMark replaced by `key`.
[[nodiscard]] std::string script_with_key(std::string_view script, std::string_view key);

// The call in `message` without its key, when the window's page is at
// `page_uri` inside `origin` and the message starts with `key` (compared in
// constant time); otherwise none.
[[nodiscard]] std::optional<std::string_view> app_page_call(std::string_view page_uri, std::string_view origin,
                                                            std::string_view key, std::string_view message);

}  // namespace corvane

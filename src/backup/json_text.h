// Text members of Google's JSON answers, and optional texts in our own.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace corvane {

// The member `key` of `value` when `value` is an object and the member is a
// text; else none.
inline std::optional<std::string> text_member(const nlohmann::json& value, const char* key) {
  if (!value.is_object()) return std::nullopt;
  auto found = value.find(key);
  if (found == value.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

// The text, or JSON null for none.
inline nlohmann::ordered_json text_or_null(const std::optional<std::string>& text) {
  return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
}

}  // namespace corvane

/*
 * Builds the error texts that commands answer with and reads byte lists from JSON arguments.
 * read_argument sends vector<uint8_t> arguments to read_byte_list and turns reader exceptions into
 * json_mismatch_reason text.
 */
#include "runtime/command.h"

namespace corvane {

std::string invalid_args_text(std::string_view key, std::string_view command, const std::string& reason) {
  return "invalid args `" + std::string(key) + "` for command `" + std::string(command) + "`: " + reason;
}

std::string json_mismatch_reason(const nlohmann::json::exception& error) {
  // nlohmann prefixes "[json.exception.type_error.302] "; the page only needs
  // the sentence after it.
  std::string_view text = error.what();
  // Only a tag of that shape is cut: "[json.exception.type_error.302] type must be string" becomes
  // "type must be string", and other messages pass through unchanged.
  if (auto end = text.find("] "); text.starts_with("[json.exception.") && end != std::string_view::npos) {
    text.remove_prefix(end + 2);
  }
  return std::string(text);
}

std::expected<std::vector<std::uint8_t>, std::string> read_byte_list(nlohmann::json&& value) {
  if (value.is_binary()) return std::move(static_cast<std::vector<std::uint8_t>&>(value.get_binary()));
  if (!value.is_array()) return std::unexpected("type must be array, but is " + std::string(value.type_name()));
  std::vector<std::uint8_t> bytes;
  bytes.reserve(value.size());
  for (const auto& element : value) {
    // Both integer kinds are checked because a JSON number may be stored signed or unsigned; -1,
    // 256, 1.0 and true all fail.
    const bool in_range = (element.is_number_unsigned() && element.get<std::uint64_t>() <= 255) ||
                          (element.is_number_integer() && element.get<std::int64_t>() >= 0 &&
                           element.get<std::int64_t>() <= 255);
    if (!in_range) {
      return std::unexpected("byte " + std::to_string(bytes.size()) + " must be an integer from 0 to 255, but is " +
                             element.dump());
    }
    bytes.push_back(static_cast<std::uint8_t>(element.get<std::uint64_t>()));
  }
  return bytes;
}

}  // namespace corvane

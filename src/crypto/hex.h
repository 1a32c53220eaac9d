// Hexadecimal text of byte strings, as the vault file stores salts and
// sealed keys.
#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// Two lower-case digits per byte, high nibble first.
[[nodiscard]] std::string to_hex(std::span<const std::uint8_t> bytes);

// Digits of either case. An odd number of digits answers
// "Odd number of digits"; any other character answers
// "Invalid hexadecimal character at position <i>" (counted from 0).
[[nodiscard]] std::expected<std::vector<std::uint8_t>, std::string> from_hex(std::string_view text);

}  // namespace corvane

/*
 * Converts bytes to and from hexadecimal text. digit_value serves only decoding; encoding uses its
 * own lower-case table.
 */
#include "crypto/hex.h"

namespace corvane {

namespace {
int digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // -1 marks any non-digit, and from_hex tests for it before it uses any value.
  return -1;
}
}  // namespace

std::string to_hex(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (std::uint8_t byte : bytes) {
    // The high nibble comes first: 0xA7 gives 'a' and then '7'.
    text.push_back(kDigits[byte >> 4]);
    text.push_back(kDigits[byte & 0x0F]);
  }
  return text;
}

std::expected<std::vector<std::uint8_t>, std::string> from_hex(std::string_view text) {
  // Characters are checked before the length, so the first bad character is
  // named even in an odd-length text.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (digit_value(text[i]) < 0) {
      return std::unexpected("Invalid hexadecimal character at position " + std::to_string(i));
    }
  }
  if (text.size() % 2 != 0) return std::unexpected(std::string("Odd number of digits"));
  std::vector<std::uint8_t> bytes(text.size() / 2);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Every character was checked above, so digit_value never yields -1 here. "3F" gives 3 << 4 |
    // 15 = 63.
    bytes[i] = static_cast<std::uint8_t>(digit_value(text[2 * i]) << 4 | digit_value(text[2 * i + 1]));
  }
  return bytes;
}

}  // namespace corvane

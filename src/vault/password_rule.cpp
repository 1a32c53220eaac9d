#include "vault/password_rule.h"

#include <cstddef>
#include <cstdint>

namespace corvane {

namespace {
constexpr std::size_t kMinimumCodePoints = 8;
}

bool meets_password_rule(std::string_view password) {
  std::size_t code_points = 0;
  // Every code point has exactly one byte that is not a continuation byte.
  for (char byte : password) code_points += (static_cast<std::uint8_t>(byte) & 0xC0) != 0x80 ? 1 : 0;
  return code_points >= kMinimumCodePoints;
}

}  // namespace corvane

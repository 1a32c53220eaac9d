#include "crypto/recovery_key.h"

namespace corvane {

std::string recovery_key_text(std::span<const std::uint8_t, kRecoveryKeyBytes> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0 && i % 2 == 0) text.push_back('-');
    text.push_back(kDigits[bytes[i] >> 4]);
    text.push_back(kDigits[bytes[i] & 0x0F]);
  }
  return text;
}

SecretBytes normalize_recovery_key(std::string_view typed) {
  std::size_t kept = 0;
  auto is_hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); };
  for (char c : typed) kept += is_hex(c) ? 1 : 0;
  // Sized once up front: SecretBytes never reallocates, so no unwiped copy of
  // the key is left behind.
  SecretBytes normalised(kept);
  std::size_t at = 0;
  for (char c : typed) {
    if (!is_hex(c)) continue;
    normalised.data()[at++] = static_cast<std::uint8_t>(c >= 'a' && c <= 'f' ? c - 'a' + 'A' : c);
  }
  return normalised;
}

}  // namespace corvane

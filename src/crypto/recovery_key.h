// The recovery key: 16 random bytes shown to the user once, as
//   XXXX-XXXX-XXXX-XXXX-XXXX-XXXX-XXXX-XXXX
// (32 upper-case hexadecimal digits, high nibble first, in groups of four).
// Its normalised text is the secret input of the recovery wrapping key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "crypto/secret_bytes.h"

namespace corvane {

inline constexpr std::size_t kRecoveryKeyBytes = 16;

// The grouped text of `bytes`, 39 characters.
[[nodiscard]] std::string recovery_key_text(std::span<const std::uint8_t, kRecoveryKeyBytes> bytes);

// `typed` with every character that is not an ASCII hexadecimal digit
// dropped and a-f upper-cased. Nothing is rejected and no length is tested:
// a mistyped key simply fails to unwrap, like a wrong password.
[[nodiscard]] SecretBytes normalize_recovery_key(std::string_view typed);

}  // namespace corvane

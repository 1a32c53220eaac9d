// The ledger key and its sealed copies in the vault file.
//
// The ledger key is 32 random bytes made once per vault; it is stored only
// sealed (sealed_box.h) under a wrapping key derived from a secret (the
// password's bytes, or the normalised recovery key) and a 16-byte salt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "crypto/kdf.h"
#include "crypto/secret_bytes.h"

namespace corvane {

inline constexpr std::size_t kLedgerKeySize = 32;
inline constexpr std::size_t kWrapSaltSize = 16;

// A sealed copy as the vault file stores it: lower-case hexadecimal, 32 and
// 144 digits.
struct WrappedLedgerKey {
  std::string salt;
  std::string sealed;
};

// Seals `ledger_key` under a wrapping key derived from `secret` with a fresh
// salt. Errors: the key derivation's text, or "encryption failed".
[[nodiscard]] std::expected<WrappedLedgerKey, std::string> wrap_ledger_key(const SecretBytes& ledger_key,
                                                                         std::span<const std::uint8_t> secret,
                                                                         const KdfParams& params);

// Opens a sealed copy. Errors (callers show one sentence of their own
// instead, so a damaged file and a wrong secret look alike): the hexadecimal
// decoder's text, the key derivation's text, the sealed box's text, or
// "bad key length" when the plaintext is not 32 bytes.
[[nodiscard]] std::expected<SecretBytes, std::string> unwrap_ledger_key(std::string_view salt_hex,
                                                                      std::string_view sealed_hex,
                                                                      std::span<const std::uint8_t> secret,
                                                                      const KdfParams& params);

// Overwrites a held key with zeros and leaves none.
void wipe_key(std::optional<SecretBytes>& key);

}  // namespace corvane

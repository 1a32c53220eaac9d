// Sealed data: XChaCha20-Poly1305 under a 32-byte key, laid out as
//   nonce (24 bytes) | ciphertext (as long as the plaintext) | tag (16 bytes)
// with no associated data. Wrapped ledger keys and document blobs both use it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <vector>

#include "crypto/secret_bytes.h"

namespace corvane {

inline constexpr std::size_t kSealNonceSize = 24;
inline constexpr std::size_t kSealTagSize = 16;
inline constexpr std::size_t kSealOverhead = kSealNonceSize + kSealTagSize;

// A fresh random nonce for every call. Answers "encryption failed" for a
// plaintext beyond the cipher's length limit or a key that is not 32 bytes.
[[nodiscard]] std::expected<std::vector<std::uint8_t>, std::string> encrypt_blob(const SecretBytes& key,
                                                                               std::span<const std::uint8_t> plaintext);

// Answers "ciphertext too short" below 40 bytes, and
// "decryption failed (wrong key or corrupted data)" for a wrong key, any
// changed byte, a key that is not 32 bytes or an over-long input.
[[nodiscard]] std::expected<SecretBytes, std::string> decrypt_blob(const SecretBytes& key,
                                                                   std::span<const std::uint8_t> sealed);

}  // namespace corvane

// Argon2id key derivation for the wrapping keys of the vault.
#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <string>

#include "crypto/secret_bytes.h"

namespace corvane {

// The Argon2id parameters of a vault, members in file order.
struct KdfParams {
  std::uint32_t m_cost = 0;  // memory in KiB
  std::uint32_t t_cost = 0;  // passes
  std::uint32_t p_cost = 0;  // lanes
  friend bool operator==(const KdfParams&, const KdfParams&) = default;
};

// What a new vault is created with (64 MiB, three passes, one lane). Every
// later unwrapping and rewrapping uses the parameters read from the file.
inline constexpr KdfParams kNewVaultKdf{65536, 3, 1};

// Ceilings for parameters read from a file, checked before any work, so a
// hostile vault file or archive cannot make the machine allocate or grind
// without bound: 4 GiB of memory and 64 passes.
inline constexpr std::uint32_t kMaxKdfMemoryKiB = 4u * 1024 * 1024;
inline constexpr std::uint32_t kMaxKdfPasses = 64;

inline constexpr std::size_t kWrappingKeySize = 32;

// Argon2id (version 0x13) of `secret` with `salt`, 32 bytes of output, no
// secret value and no associated data. Fails before any work with
//   "Key derivation memory cost above the 4 GiB limit"
//   "Key derivation pass count above the limit of 64"
// or with Argon2's own text when it refuses the parameters (memory below 8 or
// below 8 x lanes, no pass, lanes outside 1..16777215, salt under 8 bytes).
[[nodiscard]] std::expected<SecretBytes, std::string> derive_wrapping_key(std::span<const std::uint8_t> secret,
                                                                          std::span<const std::uint8_t> salt,
                                                                          const KdfParams& params);

}  // namespace corvane

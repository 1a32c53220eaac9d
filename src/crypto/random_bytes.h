// Bytes from the operating system's random source, for keys, salts and nonces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "crypto/secret_bytes.h"

namespace corvane {

// For values that are not secret on their own (salts, nonces).
[[nodiscard]] std::vector<std::uint8_t> random_bytes(std::size_t size);

// For key material.
[[nodiscard]] SecretBytes random_secret(std::size_t size);

}  // namespace corvane

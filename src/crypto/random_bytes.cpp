/*
 * Both functions initialise libsodium first, then fill a buffer of the requested size with
 * randombytes_buf; only the holder type differs.
 */
#include "crypto/random_bytes.h"

#include <sodium.h>

#include "crypto/sodium_ready.h"

namespace corvane {

std::vector<std::uint8_t> random_bytes(std::size_t size) {
  ensure_sodium();
  std::vector<std::uint8_t> bytes(size);
  randombytes_buf(bytes.data(), bytes.size());
  return bytes;
}

SecretBytes random_secret(std::size_t size) {
  ensure_sodium();
  SecretBytes bytes(size);
  randombytes_buf(bytes.data(), bytes.size());
  return bytes;
}

}  // namespace corvane

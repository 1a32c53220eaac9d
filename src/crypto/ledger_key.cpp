/*
 * Seals and opens the ledger key. Wrapping derives a key from the secret and a fresh salt, seals
 * the ledger key under it and returns both as hex. Unwrapping decodes both hex strings, derives
 * the same key from the stored salt and parameters, and opens the seal. The salt must travel with
 * its sealed copy, since another salt yields another wrapping key.
 */
#include "crypto/ledger_key.h"

#include "crypto/hex.h"
#include "crypto/random_bytes.h"
#include "crypto/sealed_box.h"

namespace corvane {

std::expected<WrappedLedgerKey, std::string> wrap_ledger_key(const SecretBytes& ledger_key,
                                                           std::span<const std::uint8_t> secret,
                                                           const KdfParams& params) {
  // 16 salt bytes give 32 hex digits. Sealing the 32-byte key gives 24 + 32 + 16 = 72 bytes, or
  // 144 digits.
  std::vector<std::uint8_t> salt = random_bytes(kWrapSaltSize);
  auto wrapping_key = derive_wrapping_key(secret, salt, params);
  if (!wrapping_key) return std::unexpected(wrapping_key.error());
  auto sealed = encrypt_blob(*wrapping_key, ledger_key.view());
  if (!sealed) return std::unexpected(sealed.error());
  return WrappedLedgerKey{to_hex(salt), to_hex(*sealed)};
}

std::expected<SecretBytes, std::string> unwrap_ledger_key(std::string_view salt_hex, std::string_view sealed_hex,
                                                        std::span<const std::uint8_t> secret,
                                                        const KdfParams& params) {
  auto salt = from_hex(salt_hex);
  if (!salt) return std::unexpected(salt.error());
  auto sealed = from_hex(sealed_hex);
  if (!sealed) return std::unexpected(sealed.error());
  auto wrapping_key = derive_wrapping_key(secret, *salt, params);
  if (!wrapping_key) return std::unexpected(wrapping_key.error());
  // A wrong secret derives a different key, so it fails here on the tag check and not earlier.
  auto plaintext = decrypt_blob(*wrapping_key, *sealed);
  if (!plaintext) return std::unexpected(plaintext.error());
  // The plaintext and the wrapping key wipe themselves when they go out of
  // scope, on this path and on the error path alike.
  if (plaintext->size() != kLedgerKeySize) return std::unexpected(std::string("bad key length"));
  return std::move(*plaintext);
}

// On an empty optional nothing is wiped and it stays empty.
void wipe_key(std::optional<SecretBytes>& key) {
  if (key) key->wipe();
  key.reset();
}

}  // namespace corvane

/*
 * Makes the one-time values of a sign-in. Random bytes become URL-safe base64 text without
 * padding, and the challenge is the SHA-256 of the verifier's text, encoded the same way.
 */
#include "backup/pkce.h"

#include <sodium.h>

#include "crypto/random_bytes.h"
#include "crypto/sodium_ready.h"

namespace corvane {

namespace {
constexpr std::size_t kVerifierBytes = 32;
constexpr std::size_t kStateBytes = 16;
}  // namespace

std::string base64url(std::span<const std::uint8_t> bytes) {
  ensure_sodium();
  constexpr int kVariant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
  std::string text(sodium_base64_encoded_len(bytes.size(), kVariant), '\0');
  sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), kVariant);
  // sodium_base64_encoded_len counts a terminating NUL, so the string is cut at the NUL the
  // encoder wrote. For example, 32 bytes give a 44-byte buffer and 43 characters.
  text.resize(text.find('\0'));
  return text;
}

std::string code_challenge(std::string_view verifier) {
  ensure_sodium();
  std::uint8_t digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(verifier.data()), verifier.size());
  return base64url(digest);
}

PkceValues make_pkce_values() {
  SecretBytes verifier_bytes = random_secret(kVerifierBytes);
  PkceValues values;
  values.verifier = base64url(verifier_bytes.view());
  // The challenge hashes the verifier's base64 characters, not its raw random bytes.
  values.challenge = code_challenge(values.verifier);
  values.state = base64url(random_bytes(kStateBytes));
  return values;
}

}  // namespace corvane

/*
 * Seals and opens byte strings with libsodium's XChaCha20-Poly1305 AEAD. The nonce is stored in
 * front of the ciphertext and tag, so one buffer holds all that decryption needs. Both functions
 * initialise libsodium and check the key size and length limit before calling the cipher.
 */
#include "crypto/sealed_box.h"

#include <sodium.h>

#include "crypto/random_bytes.h"
#include "crypto/sodium_ready.h"

namespace corvane {

namespace {
constexpr const char* kEncryptionFailed = "encryption failed";
constexpr const char* kDecryptionFailed = "decryption failed (wrong key or corrupted data)";

// These tie the header's sizes to libsodium's constants, so any mismatch stops compilation.
static_assert(kSealNonceSize == crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
static_assert(kSealTagSize == crypto_aead_xchacha20poly1305_ietf_ABYTES);
}  // namespace

std::expected<std::vector<std::uint8_t>, std::string> encrypt_blob(const SecretBytes& key,
                                                                 std::span<const std::uint8_t> plaintext) {
  ensure_sodium();
  if (key.size() != crypto_aead_xchacha20poly1305_ietf_KEYBYTES ||
      plaintext.size() > crypto_aead_xchacha20poly1305_ietf_MESSAGEBYTES_MAX) {
    return std::unexpected(std::string(kEncryptionFailed));
  }
  // The nonce is drawn straight into the first 24 bytes, and resize then makes room: a 32-byte
  // plaintext gives 24 + 32 + 16 = 72 bytes.
  std::vector<std::uint8_t> sealed = random_bytes(kSealNonceSize);
  sealed.resize(kSealOverhead + plaintext.size());
  unsigned long long written = 0;
  // Ciphertext and tag are written right after the nonce, and the nonce is read from the front of
  // the same buffer.
  crypto_aead_xchacha20poly1305_ietf_encrypt(sealed.data() + kSealNonceSize, &written, plaintext.data(),
                                             plaintext.size(), nullptr, 0, nullptr, sealed.data(), key.data());
  return sealed;
}

std::expected<SecretBytes, std::string> decrypt_blob(const SecretBytes& key, std::span<const std::uint8_t> sealed) {
  ensure_sodium();
  // Checked first so the subtractions below cannot wrap; exactly 40 bytes is an empty plaintext.
  if (sealed.size() < kSealOverhead) return std::unexpected(std::string("ciphertext too short"));
  // The body is the ciphertext plus the tag, which is what the decrypt call takes.
  const std::size_t body_size = sealed.size() - kSealNonceSize;
  if (key.size() != crypto_aead_xchacha20poly1305_ietf_KEYBYTES ||
      body_size - kSealTagSize > crypto_aead_xchacha20poly1305_ietf_MESSAGEBYTES_MAX) {
    return std::unexpected(std::string(kDecryptionFailed));
  }
  // The plaintext goes into SecretBytes so it is wiped when dropped, on the failure path as well.
  SecretBytes plaintext(body_size - kSealTagSize);
  unsigned long long written = 0;
  if (crypto_aead_xchacha20poly1305_ietf_decrypt(plaintext.data(), &written, nullptr,
                                                 sealed.data() + kSealNonceSize, body_size, nullptr, 0,
                                                 sealed.data(), key.data()) != 0) {
    return std::unexpected(std::string(kDecryptionFailed));
  }
  return plaintext;
}

}  // namespace corvane

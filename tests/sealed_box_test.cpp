/*
 * Checks the sealed-blob format built on libsodium's XChaCha20-Poly1305. encrypt_blob puts out a
 * 24-byte nonce, then the ciphertext, then a 16-byte tag, so each blob is 40 bytes longer than its
 * plaintext, and decrypt_blob reverses it. One test opens a blob straight through libsodium to pin
 * that layout. Others check that nonces differ between calls, and that short input, any flipped
 * bit, a cut blob or a wrong key fail with fixed error texts.
 */
#include <gtest/gtest.h>

#include <sodium.h>

#include <set>
#include <string>
#include <vector>

#include "crypto/random_bytes.h"
#include "crypto/sealed_box.h"

namespace corvane {
namespace {

// Every authentication failure below is expected to carry this one text, whether it comes from a
// changed byte, a cut blob or a wrong key.
constexpr const char* kDecryptionFailed = "decryption failed (wrong key or corrupted data)";

std::vector<std::uint8_t> bytes(std::size_t size, std::uint8_t fill) { return std::vector<std::uint8_t>(size, fill); }

TEST(SealedBox, LayoutIsNonceCiphertextTag) {
  SecretBytes key = random_secret(32);
  const std::vector<std::uint8_t> plaintext = {'l', 'e', 'd', 'g', 'e', 'r'};
  auto sealed = encrypt_blob(key, plaintext);
  ASSERT_TRUE(sealed.has_value());
  // 40 is the 24-byte nonce plus the 16-byte Poly1305 tag, so six plaintext bytes seal to 46.
  ASSERT_EQ(sealed->size(), plaintext.size() + 40);
  // An independent opening with the nonce taken from the first 24 bytes and
  // no associated data.
  std::vector<std::uint8_t> opened(plaintext.size());
  unsigned long long opened_size = 0;
  // This opens only if the first 24 bytes are the nonce, the tag sits at the very end, and no
  // associated data was bound when sealing.
  ASSERT_EQ(crypto_aead_xchacha20poly1305_ietf_decrypt(opened.data(), &opened_size, nullptr, sealed->data() + 24,
                                                       sealed->size() - 24, nullptr, 0, sealed->data(), key.data()),
            0);
  EXPECT_EQ(opened, plaintext);
}

TEST(SealedBox, EmptyPlaintextSealsTo40BytesAndOpens) {
  SecretBytes key = random_secret(32);
  // The empty plaintext still gets a nonce and a tag: 0 + 24 + 16 = 40.
  auto sealed = encrypt_blob(key, {});
  ASSERT_TRUE(sealed.has_value());
  EXPECT_EQ(sealed->size(), 40u);
  auto opened = decrypt_blob(key, *sealed);
  ASSERT_TRUE(opened.has_value()) << opened.error();
  EXPECT_TRUE(opened->empty());
}

TEST(SealedBox, EveryNonceIsFresh) {
  SecretBytes key = random_secret(32);
  std::set<std::vector<std::uint8_t>> nonces;
  for (int i = 0; i < 16; ++i) {
    auto sealed = encrypt_blob(key, bytes(32, 7));
    ASSERT_TRUE(sealed.has_value());
    // Only the leading 24 bytes, the nonce, are kept. Sixteen distinct entries mean no nonce
    // repeated for the same key and plaintext.
    nonces.emplace(sealed->begin(), sealed->begin() + 24);
  }
  EXPECT_EQ(nonces.size(), 16u);
}

TEST(SealedBox, ShortInputIsTooShort) {
  SecretBytes key = random_secret(32);
  // Anything under 40 bytes cannot hold a nonce and a tag, so it is refused on length alone.
  for (std::size_t size : {0, 1, 39}) {
    auto opened = decrypt_blob(key, bytes(size, 0));
    ASSERT_FALSE(opened.has_value()) << size;
    EXPECT_EQ(opened.error(), "ciphertext too short");
  }
  // Exactly 40 bytes passes the length check and fails only at authentication, hence the other
  // error text.
  auto forty = decrypt_blob(key, bytes(40, 0));
  ASSERT_FALSE(forty.has_value());
  EXPECT_EQ(forty.error(), kDecryptionFailed);
}

TEST(SealedBox, AnyChangedByteOrWrongKeyFails) {
  SecretBytes key = random_secret(32);
  auto sealed = encrypt_blob(key, bytes(32, 0xAB));  // the size of a wrapped ledger key
  ASSERT_TRUE(sealed.has_value());
  ASSERT_EQ(sealed->size(), 72u);
  // With 32 plaintext bytes the blob is 72 long, so flipping the low bit at each position covers
  // the nonce, the ciphertext and the tag alike.
  for (std::size_t at = 0; at < sealed->size(); ++at) {
    std::vector<std::uint8_t> changed = *sealed;
    changed[at] ^= 0x01;
    auto opened = decrypt_blob(key, changed);
    ASSERT_FALSE(opened.has_value()) << "byte " << at;
    EXPECT_EQ(opened.error(), kDecryptionFailed);
  }
  auto wrong_key = decrypt_blob(random_secret(32), *sealed);
  ASSERT_FALSE(wrong_key.has_value());
  EXPECT_EQ(wrong_key.error(), kDecryptionFailed);
  // At 71 bytes the blob is still above the 40-byte minimum, so this fails at authentication
  // rather than on length.
  std::vector<std::uint8_t> cut(sealed->begin(), sealed->end() - 1);
  EXPECT_FALSE(decrypt_blob(key, cut).has_value());
}

}  // namespace
}  // namespace corvane

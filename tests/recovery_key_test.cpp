/*
 * Checks the recovery key's printed form, how typed text is normalised, and how the normalised
 * text wraps and unwraps a ledger key. recovery_key_text prints sixteen bytes as eight
 * dash-separated groups of four upper-case hex digits. normalize_recovery_key keeps only the hex
 * digits of any text, upper-cased, in a SecretBytes whose view is then the secret for
 * wrap_ledger_key and unwrap_ledger_key. The unwrap tests also pin the exact error texts for bad
 * hex, a short ciphertext, a wrong key and a plaintext of the wrong size.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "crypto/hex.h"
#include "crypto/ledger_key.h"
#include "crypto/random_bytes.h"
#include "crypto/recovery_key.h"
#include "crypto/sealed_box.h"

namespace corvane {
namespace {

// Copies the secret's bytes into a std::string so EXPECT_EQ can compare and print them. The length
// comes from size(), so an empty result gives an empty string.
std::string text_of(const SecretBytes& bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

TEST(RecoveryKey, GroupedUpperCaseText) {
  const std::array<std::uint8_t, 16> bytes = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF,
                                              0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10};
  // Each byte becomes two digits in order, so 0x01 and 0x23 make the group 0123. Letters print
  // upper case, so 0xAB shows as AB.
  EXPECT_EQ(recovery_key_text(bytes), "0123-4567-89AB-CDEF-FEDC-BA98-7654-3210");
}

struct NormaliseCase {
  const char* name;
  std::string typed;
  std::string normalised;
};

class NormalizeRecoveryKey : public ::testing::TestWithParam<NormaliseCase> {};

TEST_P(NormalizeRecoveryKey, KeepsOnlyHexDigitsUpperCased) {
  EXPECT_EQ(text_of(normalize_recovery_key(GetParam().typed)), GetParam().normalised);
}

// The same 32 hex digits, as printed with dashes and as normalised, which is 16 bytes' worth.
const std::string kPrinted = "0A1B-2C3D-4E5F-6071-8293-A4B5-C6D7-E8F9";
const std::string kDigits = "0A1B2C3D4E5F60718293A4B5C6D7E8F9";

INSTANTIATE_TEST_SUITE_P(
    Table, NormalizeRecoveryKey,
    ::testing::Values(NormaliseCase{"Printed", kPrinted, kDigits},
                      NormaliseCase{"LowerCase", "0a1b-2c3d-4e5f-6071-8293-a4b5-c6d7-e8f9", kDigits},
                      NormaliseCase{"NoDashes", "0a1b2c3d4e5f60718293a4b5c6d7e8f9", kDigits},
                      NormaliseCase{"SpacesAndLines", " 0A1B 2C3D\n4E5F 6071\r\n8293\tA4B5 C6D7 E8F9\n", kDigits},
                      NormaliseCase{"OtherCharactersVanish", "PIN: 0A1B–2C3D·4E5F/6071_8293.A4B5,C6D7 E8F9!", kDigits},
                      NormaliseCase{"NothingRejected", "xyz", ""},
                      NormaliseCase{"LengthNotTested", "abc", "ABC"}),
    [](const ::testing::TestParamInfo<NormaliseCase>& info) { return std::string(info.param.name); });

// The recovery wrapping key is derived from the normalised text, so every
// way of typing the key opens the same sealed copy, and one wrong digit
// opens nothing.
TEST(RecoveryKey, TypedFormsUnwrapAndOneWrongDigitFails) {
  // The parameters are named cheap so the key derivation stays quick in tests; unwrap must be
  // given the same ones that wrap used.
  const KdfParams cheap{8, 1, 1};
  SecretBytes ledger_key = random_secret(kLedgerKeySize);
  auto sealed = wrap_ledger_key(ledger_key, normalize_recovery_key(kPrinted).view(), cheap);
  ASSERT_TRUE(sealed.has_value()) << sealed.error();
  // The second form is lower case, with a space and a line break in place of dashes. It normalises
  // to the same 32 digits, so it must unwrap the same bytes.
  for (const std::string& typed : {kPrinted, std::string("0a1b2c3d 4e5f6071\n8293a4b5 c6d7e8f9")}) {
    auto key = unwrap_ledger_key(sealed->salt, sealed->sealed, normalize_recovery_key(typed).view(), cheap);
    ASSERT_TRUE(key.has_value()) << typed << ": " << key.error();
    EXPECT_TRUE(std::equal(key->view().begin(), key->view().end(), ledger_key.view().begin()));
  }
  std::string wrong = kPrinted;
  // Turning the first digit from 0 to 1 changes the normalised secret. Unwrap then fails with the
  // general decryption error, not a message that names the key.
  wrong[0] = '1';
  auto key = unwrap_ledger_key(sealed->salt, sealed->sealed, normalize_recovery_key(wrong).view(), cheap);
  ASSERT_FALSE(key.has_value());
  EXPECT_EQ(key.error(), "decryption failed (wrong key or corrupted data)");
}

TEST(UnwrapLedgerKey, RefusesBadHexAndWrongLengths) {
  const KdfParams cheap{8, 1, 1};
  SecretBytes ledger_key = random_secret(kLedgerKeySize);
  const std::string secret_text = "secret";
  // Any byte span can be the wrapping secret; plain text is used here so each failure below comes
  // from the stored values alone.
  std::span<const std::uint8_t> secret(reinterpret_cast<const std::uint8_t*>(secret_text.data()), secret_text.size());
  auto sealed = wrap_ledger_key(ledger_key, secret, cheap);
  ASSERT_TRUE(sealed.has_value());

  // One extra digit makes the salt's hex length odd, and a zz prefix puts a non-hex character at
  // position 0. Each is refused with its own hex error.
  EXPECT_EQ(unwrap_ledger_key(sealed->salt + "0", sealed->sealed, secret, cheap).error(), "Odd number of digits");
  EXPECT_EQ(unwrap_ledger_key("zz" + sealed->salt, sealed->sealed, secret, cheap).error(),
            "Invalid hexadecimal character at position 0");
  // Cutting the sealed hex to 78 digits leaves 39 bytes of ciphertext.
  EXPECT_EQ(unwrap_ledger_key(sealed->salt, sealed->sealed.substr(0, 78), secret, cheap).error(),
            "ciphertext too short");

  // A sealed value that opens but holds 31 bytes is no ledger key.
  const std::vector<std::uint8_t> salt(16, 1);
  // To reach the length check, a value that decrypts is built by hand: derive the wrapping key
  // from the same secret and cheap parameters with a salt of sixteen 1 bytes, then seal 31 bytes.
  // Unwrap opens it and only then refuses it for its size.
  auto wrapping_key = derive_wrapping_key(secret, salt, cheap);
  ASSERT_TRUE(wrapping_key.has_value());
  auto short_plaintext = encrypt_blob(*wrapping_key, std::vector<std::uint8_t>(31, 9));
  ASSERT_TRUE(short_plaintext.has_value());
  EXPECT_EQ(unwrap_ledger_key(to_hex(salt), to_hex(*short_plaintext), secret, cheap).error(), "bad key length");
}

}  // namespace
}  // namespace corvane

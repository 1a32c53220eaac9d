#include <gtest/gtest.h>

#include <argon2.h>

#include <string>
#include <string_view>

#include "crypto/hex.h"
#include "crypto/kdf.h"

namespace corvane {
namespace {

std::span<const std::uint8_t> bytes_of(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The Argon2id vector of the reference implementation's test suite
// (phc-winner-argon2, src/test.c): t=2, m=2^16 KiB, p=1.
TEST(DeriveWrappingKey, MatchesTheReferenceVector) {
  auto key = derive_wrapping_key(bytes_of("password"), bytes_of("somesalt"), KdfParams{65536, 2, 1});
  ASSERT_TRUE(key.has_value()) << key.error();
  EXPECT_EQ(to_hex(key->view()), "09316115d5cf24ed5a15a31a3ba326e5cf32edc24702987c02b6566f61913cf7");
}

// One lane and a 16-byte salt, as every vault is made, go to libsodium; the
// bytes must be libargon2's, the reference code, for the same inputs,
// the vault's own 64 MiB and 3 passes among them.
TEST(DeriveWrappingKey, MatchesLibargon2ForOneLaneAndA16ByteSalt) {
  const std::string secret = "ünïcødé password";
  const std::string salt = "0123456789abcdef";
  for (KdfParams params : {KdfParams{8, 1, 1}, KdfParams{1024, 3, 1}, KdfParams{65536, 3, 1}}) {
    unsigned char expected[32];
    ASSERT_EQ(argon2id_hash_raw(params.t_cost, params.m_cost, params.p_cost, secret.data(), secret.size(), salt.data(),
                                salt.size(), expected, sizeof expected),
              ARGON2_OK);
    auto key = derive_wrapping_key(bytes_of(secret), bytes_of(salt), params);
    ASSERT_TRUE(key.has_value()) << key.error();
    EXPECT_EQ(to_hex(key->view()), to_hex(expected)) << params.m_cost << "/" << params.t_cost;
  }
}

TEST(DeriveWrappingKey, HonoursTheLaneCount) {
  auto one = derive_wrapping_key(bytes_of("secret"), bytes_of("somesalt"), KdfParams{64, 1, 1});
  auto four = derive_wrapping_key(bytes_of("secret"), bytes_of("somesalt"), KdfParams{64, 1, 4});
  auto four_again = derive_wrapping_key(bytes_of("secret"), bytes_of("somesalt"), KdfParams{64, 1, 4});
  ASSERT_TRUE(one && four && four_again);
  EXPECT_NE(to_hex(one->view()), to_hex(four->view()));
  EXPECT_EQ(to_hex(four->view()), to_hex(four_again->view()));
}

struct RefusedParams {
  const char* name;
  KdfParams params;
  std::string salt;
  const char* error;  // the exact text, or "" for the library's own
};

class DeriveWrappingKeyRefuses : public ::testing::TestWithParam<RefusedParams> {};

TEST_P(DeriveWrappingKeyRefuses, BeforeAnyWork) {
  const RefusedParams& row = GetParam();
  auto key = derive_wrapping_key(bytes_of("password"), bytes_of(row.salt), row.params);
  ASSERT_FALSE(key.has_value());
  if (*row.error != '\0') {
    EXPECT_EQ(key.error(), row.error);
  } else {
    EXPECT_FALSE(key.error().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DeriveWrappingKeyRefuses,
    ::testing::Values(
        RefusedParams{"MemoryBelow8", {7, 1, 1}, "somesalt", ""},
        RefusedParams{"MemoryBelow8PerLane", {15, 1, 2}, "somesalt", ""},
        RefusedParams{"NoPass", {64, 0, 1}, "somesalt", ""},
        RefusedParams{"NoLane", {64, 1, 0}, "somesalt", ""},
        RefusedParams{"TooManyLanes", {0xFFFFFFFF, 1, 16'777'216}, "somesalt", ""},
        RefusedParams{"SaltUnder8Bytes", {64, 1, 1}, "1234567", ""},
        // A hostile file must not make the machine allocate 4 TiB or run for
        // days: refused before Argon2 sees the values.
        RefusedParams{"MemoryAboveCap", {kMaxKdfMemoryKiB + 1, 1, 1}, "somesalt",
                      "Key derivation memory cost above the 4 GiB limit"},
        RefusedParams{"PassesAboveCap", {64, kMaxKdfPasses + 1, 1}, "somesalt",
                      "Key derivation pass count above the limit of 64"}),
    [](const ::testing::TestParamInfo<RefusedParams>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane

#include "crypto/kdf.h"

#include <argon2.h>

#include <algorithm>

namespace corvane {

namespace {
// Lanes are part of the result, threads are not: Argon2 gives the same bytes
// for any thread count, so a file asking for millions of lanes never makes
// us start millions of threads.
constexpr std::uint32_t kMaxThreads = 4;
}  // namespace

std::expected<SecretBytes, std::string> derive_wrapping_key(std::span<const std::uint8_t> secret,
                                                            std::span<const std::uint8_t> salt,
                                                            const KdfParams& params) {
  if (params.m_cost > kMaxKdfMemoryKiB) {
    return std::unexpected(std::string("Key derivation memory cost above the 4 GiB limit"));
  }
  if (params.t_cost > kMaxKdfPasses) {
    return std::unexpected(std::string("Key derivation pass count above the limit of 64"));
  }
  SecretBytes key(kWrappingKeySize);
  // Argon2 takes non-const pointers but only reads the inputs.
  argon2_context context{};
  context.out = key.data();
  context.outlen = static_cast<std::uint32_t>(key.size());
  context.pwd = const_cast<std::uint8_t*>(secret.data());
  context.pwdlen = static_cast<std::uint32_t>(secret.size());
  context.salt = const_cast<std::uint8_t*>(salt.data());
  context.saltlen = static_cast<std::uint32_t>(salt.size());
  context.t_cost = params.t_cost;
  context.m_cost = params.m_cost;
  context.lanes = params.p_cost;
  context.threads = std::clamp<std::uint32_t>(params.p_cost, 1, kMaxThreads);
  context.version = ARGON2_VERSION_13;
  context.flags = ARGON2_DEFAULT_FLAGS;
  if (secret.size() > ARGON2_MAX_PWD_LENGTH) {
    return std::unexpected(std::string(argon2_error_message(ARGON2_PWD_TOO_LONG)));
  }
  if (salt.size() > ARGON2_MAX_SALT_LENGTH) {
    return std::unexpected(std::string(argon2_error_message(ARGON2_SALT_TOO_LONG)));
  }
  int status = argon2_ctx(&context, Argon2_id);
  if (status != ARGON2_OK) return std::unexpected(std::string(argon2_error_message(status)));
  return key;
}

}  // namespace corvane

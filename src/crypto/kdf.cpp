#include "crypto/kdf.h"

#include <argon2.h>
#include <sodium.h>

#include <algorithm>

#include "crypto/sodium_ready.h"

namespace corvane {

namespace {
// Lanes are part of the result, threads are not: Argon2 gives the same bytes
// for any thread count, so a file asking for millions of lanes never makes
// us start millions of threads.
constexpr std::uint32_t kMaxThreads = 4;

// libsodium's Argon2id fills memory with the processor's vector instructions,
// where the distribution's libargon2 is the portable reference code: the
// vault's own 64 MiB and 3 passes take half the time, on every unlock. It
// serves one lane and 16-byte salts, which is what every vault is made with;
// anything else, and every input libargon2 would refuse, goes to libargon2.
bool libsodium_serves(std::span<const std::uint8_t> salt, const KdfParams& params) {
  return params.p_cost == 1 && salt.size() == crypto_pwhash_SALTBYTES && params.t_cost >= 1 &&
         params.m_cost >= ARGON2_MIN_MEMORY;
}

std::expected<SecretBytes, std::string> derive_with_libsodium(std::span<const std::uint8_t> secret,
                                                              std::span<const std::uint8_t> salt,
                                                              const KdfParams& params) {
  ensure_sodium();
  SecretBytes key(kWrappingKeySize);
  if (crypto_pwhash_argon2id(key.data(), key.size(), reinterpret_cast<const char*>(secret.data()), secret.size(),
                             salt.data(), params.t_cost, std::size_t{params.m_cost} * 1024,
                             crypto_pwhash_ALG_ARGON2ID13) != 0) {
    // Its only failure for inputs that pass libargon2's checks.
    return std::unexpected(std::string(argon2_error_message(ARGON2_MEMORY_ALLOCATION_ERROR)));
  }
  return key;
}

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
  if (secret.size() > ARGON2_MAX_PWD_LENGTH) {
    return std::unexpected(std::string(argon2_error_message(ARGON2_PWD_TOO_LONG)));
  }
  if (libsodium_serves(salt, params)) return derive_with_libsodium(secret, salt, params);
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
  if (salt.size() > ARGON2_MAX_SALT_LENGTH) {
    return std::unexpected(std::string(argon2_error_message(ARGON2_SALT_TOO_LONG)));
  }
  int status = argon2_ctx(&context, Argon2_id);
  if (status != ARGON2_OK) return std::unexpected(std::string(argon2_error_message(status)));
  return key;
}

}  // namespace corvane

/*
 * Creates a vault's keys and its Meta record in one call. It makes random ledger and recovery
 * keys, turns the recovery key into its text and normalises it as typed input would be, then seals
 * the ledger key twice with the same KDF parameters.
 */
#include "crypto/new_vault.h"

#include "crypto/ledger_key.h"
#include "crypto/random_bytes.h"
#include "crypto/recovery_key.h"

namespace corvane {

std::expected<NewVault, std::string> make_new_vault(std::span<const std::uint8_t> password, const KdfParams& kdf,
                                                  std::string created_at) {
  SecretBytes ledger_key = random_secret(kLedgerKeySize);
  SecretBytes recovery_bytes = random_secret(kRecoveryKeyBytes);
  std::string recovery_text =
      recovery_key_text(std::span<const std::uint8_t, kRecoveryKeyBytes>(recovery_bytes.data(), kRecoveryKeyBytes));
  // Normalising the generated text, not using the raw bytes, gives the same secret that
  // normalize_recovery_key later yields from the key as the user types it, with or without dashes.
  SecretBytes recovery_secret = normalize_recovery_key(recovery_text);

  auto by_password = wrap_ledger_key(ledger_key, password, kdf);
  if (!by_password) return std::unexpected(by_password.error());
  auto by_recovery = wrap_ledger_key(ledger_key, recovery_secret.view(), kdf);
  // Either failure returns before Meta is built; the keys wipe themselves on scope exit.
  if (!by_recovery) return std::unexpected(by_recovery.error());

  Meta meta;
  meta.version = kVaultFormatVersion;
  meta.kdf = kdf;
  // Each copy carries its own fresh salt, so the two wrapping keys differ even for equal secrets.
  meta.pw_salt = std::move(by_password->salt);
  meta.pw_wrapped = std::move(by_password->sealed);
  meta.rc_salt = std::move(by_recovery->salt);
  meta.rc_wrapped = std::move(by_recovery->sealed);
  meta.created_at = std::move(created_at);
  return NewVault{std::move(meta), std::move(ledger_key), std::move(recovery_text)};
}

}  // namespace corvane

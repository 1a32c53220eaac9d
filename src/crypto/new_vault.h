// The keys and the record of a vault being created.
#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <string>

#include "crypto/kdf.h"
#include "crypto/secret_bytes.h"
#include "crypto/vault_file.h"

namespace corvane {

struct NewVault {
  Meta meta;               // ready for write_meta
  SecretBytes ledger_key;  // the caller opens the ledger with it, then drops it
  std::string recovery_key;  // the grouped text; it exists nowhere else in the clear
};

// Makes a random ledger key and recovery key and seals the ledger key under
// the password and under the normalised recovery key (password first), with
// `kdf` for both. `created_at` is stored as given. Errors: the key
// derivation's text or "encryption failed"; nothing is written anywhere.
[[nodiscard]] std::expected<NewVault, std::string> make_new_vault(std::span<const std::uint8_t> password,
                                                                const KdfParams& kdf, std::string created_at);

}  // namespace corvane
